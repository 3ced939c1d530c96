/*
 * Starts the graphical program; CKT57App::run's result is the exit status.
 */
#include "app/KT57App.h"

int main(int argc, char* argv[])
{
    return kt57::CKT57App::run(argc, argv);
}
