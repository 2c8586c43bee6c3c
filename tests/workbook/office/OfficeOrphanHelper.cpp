// Starts an office process from the start script named as the only argument, prints its process group and waits
// to be killed: the test kills this program the hard way and looks whether the office ends with it.
#include "workbook/office/OfficeProcess.h"

#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    tallivor::OfficeProcess office;
    std::string error;
    if (!office.start(tallivor::OfficeLaunch{argv[1]}, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%d\n", static_cast<int>(office.processGroup()));
    std::fflush(stdout);
    for (;;)
        ::pause();
}
