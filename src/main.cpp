/*
 * Entry point: hands the whole process to run, which never returns.
 */
#include "lib/run.hpp"

int main() { vantu::run(); }
