/*
 * Passes the arguments after the program name to runCli and returns its status.
 */
#include "cli/CliCommands.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return kt57::cli::runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
