// ravlo's answer file under file-system faults: a failed write keeps the old answer, the
// console lines stay as they are and standard error names the file.
#include <gtest/gtest.h>

#include <string>

#include "answer_faults.h"
#include "driver.h"

namespace ravlo {

namespace {

using answerfaults::AnswerFaultTest;

const answerfaults::Program kRavlo{
    "ravlo.luk",
    "ravlo.kir",
    "3 2\n1\n2\n3\n",
    "4\n5\n",
    [](const std::filesystem::path&) {
      char name[] = "ravlo";
      char* argv[] = {name, nullptr};
      return RavloMain(1, argv);
    },
    [](const std::filesystem::path&) { return std::string("'") + RAVLO_EXE + "'"; },
    [](bool written, int status, const std::string& console) {
      EXPECT_EQ(status, 0);
      EXPECT_NE(console.find("Solving default pattern: ravlo.luk\n"), std::string::npos);
      EXPECT_NE(console.find("Solved: 1,2,3, => 4,5,\n"), std::string::npos) << console;
      EXPECT_NE(console.find("Total: 1 / 1 solved (100%)\n"), std::string::npos);
      EXPECT_EQ(console.find("ravlo: could not write answer file ravlo.kir\n") != std::string::npos,
                !written)
          << console;
    },
};

class RavloAnswerFaults : public AnswerFaultTest {};

TEST_P(RavloAnswerFaults, OldAnswerKeptOrNewOneWhole) { Check(kRavlo); }

INSTANTIATE_TEST_SUITE_P(Faults, RavloAnswerFaults, testing::ValuesIn(answerfaults::kRows),
                         answerfaults::RowName);

}  // namespace

}  // namespace ravlo
