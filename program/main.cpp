/*
 * Prepares the standard streams first, then returns the application's result as exit status.
 */
#include <iostream>

#include "program/Application.h"
#include "engine/platform/CommandLine.h"

int main(int argc, char** argv) {
    engine::CommandLine::PrepareStreams();
    return app::Application::Main(engine::CommandLine::Arguments(argc, argv), std::cout, std::cerr);
}
