// The program's entry run in this process, as a shell would start it: the words become its
// argument vector, argv[0] first, ended by a null pointer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/entry.h"

namespace main_test {

struct Invocation {
  std::vector<std::string> words;  // argv[0] onwards
  std::optional<int> argc;         // the count passed, when it is not the number of words
  bool null_name = false;          // argv[0] is a null pointer
};

inline int run_main(Invocation call) {
  std::vector<char*> argv;
  for (std::string& w : call.words) argv.push_back(w.data());
  argv.push_back(nullptr);
  if (call.null_name) argv[0] = nullptr;
  return dropline_main(call.argc.value_or(static_cast<int>(call.words.size())), argv.data());
}

// The program named "dropline" with the arguments after its name.
inline int run_dropline(const std::vector<std::string>& args = {}) {
  std::vector<std::string> words{"dropline"};
  words.insert(words.end(), args.begin(), args.end());
  return run_main({words, std::nullopt, false});
}

}  // namespace main_test
