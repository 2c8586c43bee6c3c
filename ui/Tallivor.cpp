#include "ui/StartProgram.h"

int main(int argc, char** argv) { return tallivor::StartProgram(argc, argv); }
