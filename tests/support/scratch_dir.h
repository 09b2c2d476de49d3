// A directory of a test's own under the system's temporary directory, so that test runs
// going on side by side (other builds, other checkouts) never share a file.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace tool_test {

namespace fs = std::filesystem;

// A fresh directory of its own, removed with the object.
struct ScratchDir {
  fs::path path;
  ScratchDir() {
    static std::random_device entropy;
    path = fs::temp_directory_path() /
           ("dropline_test_" + std::to_string(entropy()) + std::to_string(entropy()));
    fs::create_directories(path);
  }
  ~ScratchDir() { fs::remove_all(path); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  fs::path operator/(const std::string& name) const { return path / name; }
};

}  // namespace tool_test
