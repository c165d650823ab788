#pragma once

// The program's entry routine. Its arguments are not read: the test code
// comes from the command line. Returns 0 in every case.
int WinMain(void* instance, void* previousInstance, char* commandLine, int showCommand);
