/*
 * Calls RunToolCommand directly with hand-made options and string streams, so no process is
 * started. The cases cover the three outcomes the caller must tell apart: no tool asked for, a
 * tool that worked, and a tool call that failed.
 */
#include "app/ToolCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

AppOptions WithExtra(std::vector<std::string> extra) {
  AppOptions options;
  options.extra = std::move(extra);
  return options;
}

struct ToolRun {
  std::optional<int> code;
  std::string out;
  std::string err;
};

// Both streams are copied into the result, so a failing check can show the tool's own error text.
ToolRun RunTool(std::vector<std::string> extra) {
  testing_support::LogCapture quiet;
  std::ostringstream out, err;
  ToolRun run;
  run.code = RunToolCommand(WithExtra(std::move(extra)), out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(ToolCommandsTest, NoToolFlagStartsTheGame) {
  EXPECT_FALSE(RunTool({}).code.has_value());
}

TEST(ToolCommandsTest, DumpsADocumentAndTheServerVariables) {
  testing_support::TempDir dir;
  ToolRun doc = RunTool({"--dump-document", "ServerVarsInfo"});
  // An empty optional does not equal 0, so this also fails if no tool ran at all.
  ASSERT_EQ(doc.code, 0) << doc.err;
  EXPECT_NE(doc.out.find("minutesToAutoSave"), std::string::npos);

  ToolRun vars = RunTool({"--dump-server-vars"});
  ASSERT_EQ(vars.code, 0) << vars.err;
  // The equals sign tells this listing of names and values from the document dump above, where the
  // bare name is enough.
  EXPECT_NE(vars.out.find("minutesToAutoSave="), std::string::npos);
}

TEST(ToolCommandsTest, BadToolUseIsAnErrorNotAGameStart) {
  struct Case {
    std::vector<std::string> extra;
    int code;
  };
  // The first three cases are refused by the argument checks with 2. The last one has the right
  // shape, so the tool runs and fails on the missing file with 1.
  const Case cases[] = {
      {{"--no-such-flag"}, 2},
      {{"--dump-document"}, 2},
      {{"--dump-server-vars", "extra"}, 2},
      {{"--decrypt-save", "/nonexistent/ISavableGlobal.adat"}, 1},
  };
  testing_support::TempDir dir;
  for (const Case& c : cases) {
    ToolRun run = RunTool(c.extra);
    ASSERT_TRUE(run.code.has_value()) << c.extra[0];
    EXPECT_EQ(*run.code, c.code) << c.extra[0];
  }
}

}  // namespace
