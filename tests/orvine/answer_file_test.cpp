// Orvine's answer file under file-system faults: a failed write keeps the old answer and ends
// the run with run-time error 75.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "answer_faults.h"
#include "frm_orvine.h"
#include "runtime.h"

namespace orvine {

namespace {

using answerfaults::AnswerFaultTest;

const answerfaults::Program kOrvine{
    "Orvine.luk",
    "Orvine.kir",
    "3 2\n2\n4\n6\n",
    " 8\r\n 10\r\n",
    [](const std::filesystem::path& folder) {
      return runtime::RunProgram(
          [&]() {
            runtime::DiskFiles files;
            frmOrvine form(folder.string(), files);
            form.Form_Load();
          },
          std::cerr);
    },
    // Orvine reads and writes beside its executable, so a copy of it runs in the folder.
    [](const std::filesystem::path& folder) {
      std::filesystem::copy_file(ORVINE_EXE, folder / "Orvine",
                                 std::filesystem::copy_options::overwrite_existing);
      return std::string("./Orvine");
    },
    [](bool written, int status, const std::string& console) {
      EXPECT_EQ(status, written ? 0 : 1);
      EXPECT_EQ(console.find("run-time error 75") != std::string::npos, !written) << console;
    },
};

class OrvineAnswerFaults : public AnswerFaultTest {};

TEST_P(OrvineAnswerFaults, OldAnswerKeptOrNewOneWhole) { Check(kOrvine); }

INSTANTIATE_TEST_SUITE_P(Faults, OrvineAnswerFaults, testing::ValuesIn(answerfaults::kRows),
                         answerfaults::RowName);

}  // namespace

}  // namespace orvine
