/*
 * Passes the arguments to scrivlet::run, whose result is the exit status.
 */
#include "shell/run.hpp"

int main(int argc, char** argv) {
    return scrivlet::run(argc, argv);
}
