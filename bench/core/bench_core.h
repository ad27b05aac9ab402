// The comparisons of the core benchmark; each prints its line or throws when it cannot run.
// `pairs` 0 takes the comparison's own default.
#pragma once

namespace quendrix::bench {

void pageWriter(int pairs);
void sameFolder(int pairs);
void deploy(int pairs);

}  // namespace quendrix::bench
