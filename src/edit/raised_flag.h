// SPDX-License-Identifier: MIT
// A flag raised for the life of a scope: the editor's own setting of fields (Reset All, an
// opened page) tells its change rules apart from the user's typing by it.
#pragma once

namespace quendrix {

class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace quendrix
