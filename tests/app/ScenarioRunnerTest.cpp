// The scenario runner's own behaviour: counting, reporting and refusing bad scripts.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

struct ScriptRun {
  int exitCode;
  std::string output;
};

// Runs a script in a new headless runner, so no game state passes from one run to the next. The
// name t.scn is the prefix the expected messages carry before their line number.
ScriptRun RunScript(const std::string& script) {
  ParsedCommandLine parsed = ParseCommandLine({"--headless"});
  std::ostringstream out;
  ScenarioRunner runner(parsed.options, out);
  int code = runner.RunText(script, "t.scn");
  return {code, out.str()};
}

std::string LastLine(const std::string& text) {
  // Trailing newlines go first, or the last line would be empty. Where a search finds nothing,
  // npos + 1 wraps to 0: text of newlines alone gives an empty string, and a single line comes
  // back whole.
  std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
  return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

TEST(ScenarioRunner, CountsPassesAndFailuresWithLineNumbers) {
  ScriptRun run = RunScript(
      "launch 1\nexpect scene == 1\nexpect scene == 2  # wrong on purpose\nexpect pref int Coins "
      "== 0\n");
  EXPECT_EQ(run.exitCode, ScenarioRunner::kExitFailed);
  EXPECT_NE(run.output.find("t.scn:3: expected scene == 2, got 1"), std::string::npos)
      << run.output;
  EXPECT_EQ(LastLine(run.output), "2 passed, 1 failed");
}

TEST(ScenarioRunner, AllPassedExitsZero) {
  // Comment lines, blank lines and launch add nothing to the count, so the one expect makes a
  // total of 1.
  ScriptRun run = RunScript("# comment only\n\nlaunch\nexpect scene == 0\n");
  EXPECT_EQ(run.exitCode, ScenarioRunner::kExitPassed) << run.output;
  EXPECT_EQ(LastLine(run.output), "1 passed, 0 failed");
}

TEST(ScenarioRunner, RefusesBadScriptsWithAHint) {
  struct Case {
    const char* script;
    const char* message;
  };
  // A script error is a script that cannot be carried out, such as a misspelt command, a missing
  // object or a check before launch, and it has an exit code apart from that of a failed check.
  // Messages are matched as part of the output, so most rows leave out the position.
  const Case cases[] = {
      {"lunch\n", "t.scn:1: script error: unknown command 'lunch' (commands:"},
      {"launch\ncall Nobody.Run\n", "t.scn:2: script error: no component class 'Nobody'"},
      {"launch\ncall SplashManager.Fly\n", "SplashManager has no operation 'Fly'"},
      {"launch\nexpect SplashManager.speed == 1\n", "SplashManager has no bound field 'speed'"},
      {"launch\nexpect text \"Title\n", "a quoted argument is not closed"},
      {"launch\ntap Nowhere\n", "no object named 'Nowhere'"},
      {"launch\nexpect children Nowhere == 0\n", "no object named 'Nowhere'"},
      {"expect scene == 0\n", "the game is not running yet"},
      {"launch\nexpect scene == zero\n", "'zero' is not a number"},
      {"launch\ncall AnalyicsManager.ShowLog x\n", "ShowLog takes 2 argument(s), got 1"},
      {"launch\nwait soon\n", "usage: wait SECONDS"},
  };
  for (const Case& c : cases) {
    ScriptRun run = RunScript(c.script);
    EXPECT_EQ(run.exitCode, ScenarioRunner::kExitScriptError) << c.script;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.script << "\n" << run.output;
  }
}

TEST(ScenarioRunner, UntilFailsAfterItsTimeout) {
  ScriptRun run = RunScript("launch\nuntil scene == 4 timeout 0.5\nexpect scene == 0\n");
  EXPECT_EQ(run.exitCode, ScenarioRunner::kExitFailed);
  EXPECT_NE(run.output.find("t.scn:2: until scene == 4: still 0 after 0.5 s"), std::string::npos)
      << run.output;
  EXPECT_EQ(LastLine(run.output), "1 passed, 1 failed");
}

TEST(ScenarioRunner, TapRefusesHiddenButtons) {
  ScriptRun run = RunScript("launch 1\ntap MenuButton\n");
  // The parking level's menu button exists only in the parking scene.
  EXPECT_EQ(run.exitCode, ScenarioRunner::kExitScriptError) << run.output;
  // Unlike the missing object above, Parking exists but is not shown. That is a state of the game,
  // not a mistake in the script, so it ends as a failure instead of a script error.
  ScriptRun hidden = RunScript("launch 1\ncall MenuHandler.EnableRefrence 3\ntap Parking\n");
  EXPECT_EQ(hidden.exitCode, ScenarioRunner::kExitFailed) << hidden.output;
  EXPECT_NE(hidden.output.find("tap Parking: 'Parking' is hidden"), std::string::npos)
      << hidden.output;
}

// Three scripts cover pause by key, editing in a focused field, and the rating sheet; the table
// after them covers arguments that must be refused as script errors.
TEST(ScenarioRunner, HeadlessKeysReachTheGameOrTheFocusedFieldAndRatingSheetButtonsCloseIt) {
  // Esc pauses a parking level and resumes it: "down" for one frame only, or it would toggle on.
  ScriptRun esc = RunScript(
      "pref set int Mode1Level 1\npref set string Mode Parking\nlaunch 2\nframes 1\n"
      "key escape\nexpect active PauseMenu == true\nframes 5\nexpect active PauseMenu == true\n"
      "key escape\nexpect active DrivingPanel == true\nhold up 1\nexpect vehicle speed > 5\n"
      "expect windowed == false\n");
  EXPECT_EQ(esc.exitCode, ScenarioRunner::kExitPassed) << esc.output;
  // With the name field focused, keys edit it and never reach Input; Esc in it cancels.
  ScriptRun field = RunScript(
      "launch 1\nwait 1.1\ncall MatchMaking.EditStats\ntype NameInput Dana\nkey backspace\nkey "
      "home\nkey delete\n"
      "expect InputField.text == an\nkey ctrl+a\ntype NameInput \"Bo\"\nkey return\n"
      "expect EventSystem.currentSelectedGameObject == none\nexpect InputField.text == Bo\n");
  // The edits trace as Dana, then Dan after backspace, then an after home and delete. Ctrl+a
  // selects all of it, so typing Bo replaces the text instead of adding to it, and return ends the
  // editing and clears the selected object.
  EXPECT_EQ(field.exitCode, ScenarioRunner::kExitPassed) << field.output;
  // The first completion of level 2 opens the rating sheet; Submit needs a star first.
  ScriptRun review = RunScript(
      "pref set int Mode1Level 2\npref set string Mode Parking\nlaunch 2\nframes 1\n"
      "review later\ndrive solution\nuntil review sheet == true timeout 40\n"
      "review submit\nexpect review sheet == true\nreview stars 5\nreview submit\nexpect review "
      "sheet == false\n");
  EXPECT_EQ(review.exitCode, ScenarioRunner::kExitFailed) << review.output;
  EXPECT_NE(review.output.find("t.scn:5: review later: no rating sheet is on screen"),
            std::string::npos)
      << review.output;
  EXPECT_NE(
      review.output.find("t.scn:8: review submit: Submit does nothing before a star is chosen"),
      std::string::npos)
      << review.output;
  // The passes are the until and the two expects on the sheet. The failures are the early review
  // later and the submit without a star.
  EXPECT_EQ(LastLine(review.output), "3 passed, 2 failed");

  // No sheet is open in the third row, yet the message is about the range: the argument is checked
  // before the state of the game. The hold row shows that a known modifier does not excuse an
  // unknown key.
  const std::pair<const char*, const char*> bad[] = {
      {"launch\nkey flyaway\n", "'flyaway' names no key"},
      {"launch\nhold ctrl+nothing 1\n",
       "'ctrl+nothing' is neither a pedal (gas, brake, left, right) nor a key"},
      {"launch\nreview stars 6\n", "review stars takes 1 to 5"},
      {"launch\nreview maybe\n", "usage: review later|stars N|submit"},
  };
  for (auto& [script, message] : bad) {
    ScriptRun run = RunScript(script);
    EXPECT_EQ(run.exitCode, ScenarioRunner::kExitScriptError) << script;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
  }
}

TEST(CommandLine, UnderstandsEveryFlagAndRefusesUnknownOnes) {
  // Both spellings of a value are covered: --device-memory=799 joins it with an equals sign, the
  // other options take the next argument.
  ParsedCommandLine ok =
      ParseCommandLine({"--headless", "--seed", "7", "--device-memory=799", "--network", "off",
                        "--frame-dt", "0.02", "--frames", "10", "--scene", "2"});
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_EQ(ok.options.seed, 7u);
  EXPECT_EQ(ok.options.device.memoryMB, 799);
  EXPECT_EQ(ok.options.device.networkReachable, false);
  EXPECT_DOUBLE_EQ(ok.options.frameDt, 0.02);
  EXPECT_EQ(ok.options.startScene, 2);
  EXPECT_TRUE(ok.options.device.simulatedClock) << "headless runs keep to the game's clock";

  ParsedCommandLine script = ParseCommandLine({"--script", "a.scn"});
  EXPECT_TRUE(script.options.headless) << "a script runs headless unless asked for a window";
  // An explicit --windowed must win over the headless default that --script brings, even though it
  // comes first in the arguments.
  ParsedCommandLine windowed =
      ParseCommandLine({"--windowed", "--script", "a.scn", "--ui-dump", "ui.txt"});
  ASSERT_TRUE(windowed.error.empty()) << windowed.error;
  EXPECT_FALSE(windowed.options.headless);
  EXPECT_EQ(windowed.options.uiDump, std::filesystem::path("ui.txt"));

  // The -1 after --frame-dt and --scene is taken as their value and then refused for its range,
  // not mistaken for another option. --seed at the end of the list has no value to take, and a
  // plain switch refuses one.
  const std::pair<std::vector<std::string>, const char*> bad[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--headless", "--windowed"}, "--headless and --windowed cannot both be given"},
      {{"--seed"}, "--seed needs N"},
      {{"--network", "maybe"}, "--network takes on or off"},
      {{"--frame-dt", "-1"}, "--frame-dt takes seconds"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--scene", "-1"}, "--scene takes a scene index"},
  };
  for (auto& [args, message] : bad) {
    ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_NE(parsed.error.find(message), std::string::npos) << parsed.error;
  }
  // A flag missing from the help text is named in the failure, as each is searched for separately.
  for (const char* flag : {"--help", "--version", "--headless", "--script", "--data-dir", "--seed"})
    EXPECT_NE(HelpText().find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace gb::test
