/*
 * Checks which language is chosen from locale environment variables, using a table of small fake
 * environments. A lookup function stands in for the process environment, so the result does not
 * depend on the machine running the test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/locale/Locale.h"

namespace {

struct EnvCase {
  std::map<std::string, std::string> env;
  bt::SystemLanguage expected;
};

class DeviceLanguageFromEnvironment : public ::testing::TestWithParam<EnvCase> {};

TEST_P(DeviceLanguageFromEnvironment, FirstSetVariableDecides) {
  const auto& env = GetParam().env;
  auto lookup = [&](const char* name) -> const char* {
    auto found = env.find(name);
    // A null pointer marks a variable that is not set. The other pointer refers to text inside the
    // test parameter, which outlives the call.
    return found == env.end() ? nullptr : found->second.c_str();
  };
  // Comparing names rather than enum values makes a failure readable.
  EXPECT_STREQ(bt::ToString(bt::DeviceLanguage(lookup)), bt::ToString(GetParam().expected));
}

// The paired rows fix the precedence: LC_MESSAGES beats LANG, LC_ALL beats LC_MESSAGES, and
// LANGUAGE beats LC_ALL, with the first entry of its colon list used. The region matters for
// Chinese, where TW gives Traditional and CN Simplified. C and POSIX mean English, while an
// unrecognised code gives Unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceLanguageFromEnvironment,
    ::testing::Values(EnvCase{{}, bt::SystemLanguage::English},
                      EnvCase{{{"LANG", "ru_RU.UTF-8"}}, bt::SystemLanguage::Russian},
                      EnvCase{{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, bt::SystemLanguage::German},
                      EnvCase{{{"LC_MESSAGES", "de_DE"}, {"LC_ALL", "fr_CA.UTF-8"}}, bt::SystemLanguage::French},
                      EnvCase{{{"LC_ALL", "fr_FR"}, {"LANGUAGE", "pt_BR:pt:en"}}, bt::SystemLanguage::Portuguese},
                      EnvCase{{{"LANGUAGE", ""}, {"LANG", "es_ES.UTF-8"}}, bt::SystemLanguage::Spanish},
                      EnvCase{{{"LANG", "C.UTF-8"}}, bt::SystemLanguage::English},
                      EnvCase{{{"LANG", "POSIX"}}, bt::SystemLanguage::English},
                      EnvCase{{{"LANG", "zh_TW.UTF-8"}}, bt::SystemLanguage::ChineseTraditional},
                      EnvCase{{{"LANG", "zh_CN"}}, bt::SystemLanguage::ChineseSimplified},
                      EnvCase{{{"LANG", "sr_RS@latin"}}, bt::SystemLanguage::SerboCroatian},
                      EnvCase{{{"LANG", "xx_YY"}}, bt::SystemLanguage::Unknown}));

}  // namespace
