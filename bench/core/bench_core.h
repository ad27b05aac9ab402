// SPDX-License-Identifier: MIT
// The comparisons of the core benchmark; each prints its line or throws when it cannot run.
// `pairs` 0 takes the comparison's own default.
#pragma once

namespace quendrix::bench {

void pageWriter(int pairs);
void sameFolder(int pairs);
void sameFolderFresh(int pairs);
// The fresh process of sameFolderFresh: fills its heap as heapState says, chooses the
// working folder again once and prints the time it took in ms.
int sameFolderOnce(int heapState, const char* programFolder, const char* working);
void deploy(int pairs);

}  // namespace quendrix::bench
