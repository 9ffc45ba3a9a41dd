/*
 * Checks how function tables are filled from libraries loaded at run time. Each test starts a log
 * capture first, then asks for libraries or tables, and at the end counts the error lines. A
 * failure must be reported once however often the library is asked again, and must give the caller
 * no table instead of a partly filled one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SdlMixerFunctions.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlFunctions.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/render/SdlImageFunctions.h"
#include "engine/ui/SdlTtfFunctions.h"

namespace {

// Keeps only lines of level Error, so messages of other levels do not disturb the counts.
std::vector<std::string> ErrorLines(const eng::LogCapture& logs) {
  std::vector<std::string> errors;
  for (const auto& line : logs.Lines())
    if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
  return errors;
}

TEST(SharedLibraryTest, AMissingLibraryIsOneErrorLineAndEveryAskAfterGetsNothingQuietly) {
  eng::LogCapture logs;
  eng::SharedLibrary missing("libcrumbtrail-not-installed.so.0", "the game goes on without it");
  EXPECT_FALSE(eng::SdlFunctions::LoadFrom(missing));
  EXPECT_FALSE(eng::SdlMixerFunctions::LoadFrom(missing));
  EXPECT_FALSE(eng::SdlImageFunctions::LoadFrom(missing));
  EXPECT_FALSE(eng::SdlTtfFunctions::LoadFrom(missing));
  EXPECT_FALSE(missing.Open());
  std::vector<std::string> errors = ErrorLines(logs);
  ASSERT_EQ(errors.size(), 1u);
  // The text between the brackets is the reason for the failure, which differs between systems, so
  // only the start and the end of the line are compared.
  EXPECT_THAT(errors[0], testing::StartsWith("Cannot load libcrumbtrail-not-installed.so.0 ("));
  EXPECT_THAT(errors[0], testing::EndsWith("); the game goes on without it"));
}

TEST(SharedLibraryTest, ALibraryLackingAFunctionGivesNoTableAndNamesTheFunctionOnce) {
  eng::LogCapture logs;
  // The C mathematics library opens and has cos but none of the TTF functions, so the failure
  // comes from a missing function and not from a missing file.
  eng::SharedLibrary mathematics("libm.so.6", "no text");
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(mathematics.Bind(cosine, "cos"));
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_FALSE(eng::SdlTtfFunctions::LoadFrom(mathematics));
  EXPECT_FALSE(eng::SdlTtfFunctions::LoadFrom(mathematics));
  std::vector<std::string> errors = ErrorLines(logs);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("TTF_Init"));
  EXPECT_TRUE(mathematics.Bind(cosine, "cos")); // what the library has still binds
}

// Needs the SDL libraries installed on the machine that runs the test.
TEST(SharedLibraryTest, TheInstalledLibrariesGiveEveryFunctionTheEngineCalls) {
  eng::LogCapture logs;
  EXPECT_NE(eng::SdlFunctions::Get(), nullptr);
  EXPECT_NE(eng::SdlImageFunctions::Get(), nullptr);
  EXPECT_NE(eng::SdlMixerFunctions::Get(), nullptr);
  EXPECT_NE(eng::SdlTtfFunctions::Get(), nullptr);
  EXPECT_TRUE(ErrorLines(logs).empty());
}

} // namespace
