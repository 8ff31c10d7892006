// Orvine: continues the sequence of Orvine.luk in the application folder into Orvine.kir.
#include <iostream>

#include "frm_orvine.h"
#include "runtime.h"

int main(int /*argc*/, char** argv) {
  return orvine::runtime::RunProgram(
      [&]() {
        orvine::runtime::DiskFiles files;
        orvine::frmOrvine form(orvine::runtime::ApplicationFolder(argv[0]), files);
        form.Form_Load();
      },
      std::cerr);
}
