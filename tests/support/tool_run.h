// Runs the built programs as a user would, from a shell, and captures what they give back.
// The tests take the programs' paths from the build (DROPLINE_*_BIN), never from guesses.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace tool_test {

namespace fs = std::filesystem;

struct ToolRun {
  int status = -1;  // -1 when the shell could not run it
  std::string out, err;
};

// One run: the arguments, and either the bytes for standard input or a shell redirection of
// it (such as "<&-" for a closed input); standard output is captured unless a redirection of
// it is given (such as "> /dev/full").
struct ToolCall {
  std::vector<std::string> args;
  std::string input;
  std::optional<std::string> redirect;
  std::optional<std::string> out_redirect;
};

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A word in single quotes for the shell.
inline std::string quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the program once per call, all from one shell script, so that a few hundred runs take
// seconds.
inline std::vector<ToolRun> run_tools(const std::string& program,
                                      const std::vector<ToolCall>& calls) {
  const ScratchDir dir;
  std::string script;
  for (size_t i = 0; i < calls.size(); ++i) {
    const std::string n = std::to_string(i);
    std::string redirect = calls[i].redirect.value_or("< " + quoted((dir / (n + ".in")).string()));
    if (!calls[i].redirect) std::ofstream(dir / (n + ".in"), std::ios::binary) << calls[i].input;
    script += quoted(program);
    for (const std::string& arg : calls[i].args) script += " " + quoted(arg);
    const std::string out =
        calls[i].out_redirect.value_or("> " + quoted((dir / (n + ".out")).string()));
    script += " " + redirect + " " + out + " 2> " + quoted((dir / (n + ".err")).string()) +
              "; echo $? > " + quoted((dir / (n + ".rc")).string()) + "\n";
  }
  std::ofstream(dir / "run.sh") << script;
  std::vector<ToolRun> runs(calls.size());
  if (std::system(("sh " + quoted((dir / "run.sh").string())).c_str()) != 0) return runs;
  for (size_t i = 0; i < runs.size(); ++i) {
    const std::string n = std::to_string(i);
    const std::string rc = read_file(dir / (n + ".rc"));
    runs[i].status = rc.empty() ? -1 : std::stoi(rc);
    runs[i].out = read_file(dir / (n + ".out"));
    runs[i].err = read_file(dir / (n + ".err"));
  }
  return runs;
}

inline ToolRun run_tool(const std::string& program, const std::vector<std::string>& args,
                        const std::string& input = "",
                        std::optional<std::string> out_redirect = std::nullopt) {
  return run_tools(program, {ToolCall{args, input, std::nullopt, out_redirect}}).front();
}

}  // namespace tool_test
