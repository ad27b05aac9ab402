// SPDX-License-Identifier: MIT
// Set Directory's deployment with an arbitrary slide count and arbitrary picture names (any
// bytes but the separator and NUL, as an imported picture's bare name): the class files and
// the pictures of the first slides arrive whole, nothing else appears in the working folder,
// no temporary is left, and nothing outside the working folder changes.
//
// The input: the slide count's text up to the first line feed, one byte of switches, then
// the slides' picture names, one a line.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "page_fuzz_support.h"
#include "platform/deploy.h"
#include "platform/errors.h"
#include "platform/number_parse.h"
#include "platform/replace_file.h"

namespace {

namespace fs = std::filesystem;

using quendrix::fuzzing::readWhole;
using quendrix::fuzzing::removeTree;
using quendrix::fuzzing::workFolder;

// Plain files by path (others by their kind), everything below `root`.
std::map<std::string, std::string> contents(const std::string& root) {
    std::map<std::string, std::string> all;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) std::abort();
        all[it->path().string()] = S_ISREG(st.st_mode)
                                       ? "file:" + readWhole(it->path().string())
                                       : "kind:" + std::to_string(st.st_mode & S_IFMT);
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrix;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string base = workFolder() + "/deploy";
    removeTree(base);
    const std::string program = base + "/program";
    const std::string previous = base + "/previous";
    const std::string working = base + "/working";
    for (const auto& folder : {program, previous, working}) fs::create_directories(folder);

    const auto firstBreak = input.find('\n');
    const std::string count = input.substr(0, firstBreak);
    std::string rest = firstBreak == std::string::npos ? "" : input.substr(firstBreak + 1);
    const std::uint8_t switches = rest.empty() ? 0 : static_cast<std::uint8_t>(rest[0]);
    if (!rest.empty()) rest.erase(0, 1);
    std::vector<std::string> names;
    for (std::size_t at = 0; at <= rest.size() && names.size() < 300;) {
        auto end = rest.find('\n', at);
        if (end == std::string::npos) end = rest.size();
        std::string name = rest.substr(at, end - at);
        for (char& c : name)
            if (c == '/' || c == '\0') c = '_';
        names.push_back(name);
        at = end + 1;
    }

    // The program's class files (one of them missing at times), and in the previous folder
    // every other named picture, with bytes of its own; the working folder may already
    // hold an older copy of some.
    if (switches & 1) std::ofstream(program + "/quendrix1.class", std::ios::binary) << "class one";
    std::ofstream(program + "/quendrix2.class", std::ios::binary) << "class two";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.empty() || name == "." || name == "..") continue;
        if (i % 2 == 0)
            std::ofstream(previous + "/" + name, std::ios::binary)
                << "picture " << i << std::string(i % 5 * 1000, 'p');
        if (i % 3 == 0) std::ofstream(working + "/" + name, std::ios::binary) << "older " << i;
        if (i % 7 == 6) ::mkfifo((previous + "/" + name).c_str(), 0666);
    }
    const bool ontoItself = (switches & 2) != 0;
    const std::string& from = ontoItself ? working : previous;

    const auto outsideBefore = [&] {
        auto all = contents(base);
        for (auto it = all.begin(); it != all.end();)
            it = it->first.rfind(working, 0) == 0 ? all.erase(it) : std::next(it);
        return all;
    };
    const auto before = outsideBefore();
    const auto workingBefore = contents(working);

    bool converted = true;
    try {
        deployApplet({program, from, working, count, [&](int k) -> std::string_view {
                          const auto index = static_cast<std::size_t>(k - 1);
                          return index < names.size() ? std::string_view(names[index])
                                                      : std::string_view();
                      }});
    } catch (const EConvertError&) {
        converted = false;
    }

    if (outsideBefore() != before) std::abort();
    // The names a copy could give: the class files, and the pictures of the slides counted.
    std::set<std::string> allowed;
    for (const auto name : ClassFileNames) allowed.insert(working + "/" + std::string(name));
    int slides = 0;
    if (converted) slides = static_cast<std::uint8_t>(StrToInt(count));
    for (int k = 1; k <= slides && !ontoItself; ++k)
        if (static_cast<std::size_t>(k - 1) < names.size())
            allowed.insert(working + "/" + names[static_cast<std::size_t>(k - 1)]);
    for (const auto& [path, content] : contents(working)) {
        if (isTemporaryName(fs::path(path).filename().string())) std::abort();
        const auto was = workingBefore.find(path);
        if (was != workingBefore.end() && was->second == content) continue;
        if (allowed.count(path) == 0) std::abort();
        // A changed or new file holds its source's bytes whole.
        const std::string name = fs::path(path).filename().string();
        const bool classFile = name == ClassFileNames[0] || name == ClassFileNames[1];
        const std::string source = (classFile ? program : from) + "/" + name;
        if (content != "file:" + readWhole(source)) std::abort();
    }
    for (const auto& [path, content] : workingBefore)
        if (contents(working).count(path) == 0) std::abort();
    return 0;
}
