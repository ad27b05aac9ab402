// A dial-up component with no entries, for tests that build the windows but dial nothing.
#pragma once

#include <memory>

#include "services/services.h"

namespace quendrix::testing_support {

class NoDialUp : public DialUp {
public:
    QStringList EnumerateEntries() override { return {}; }
    void DialEntry() override {}
    void HangUp() override {}
};

class NoDialUpFactory : public DialUpFactory {
public:
    std::unique_ptr<DialUp> create() override { return std::make_unique<NoDialUp>(); }
};

}  // namespace quendrix::testing_support
