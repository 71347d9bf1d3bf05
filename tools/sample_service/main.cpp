// kelmora-sample-service: the sample statistics service as a program.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "sample_service.h"

int main(int argc, char** argv) {
    using namespace kelmora::sample;
    // Block the stop signals before any thread exists, so all threads inherit the mask and the
    // main thread alone receives them through sigwait. A shell starts background programs with
    // SIGINT ignored; restore it so that an interrupt stops the service there too.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (commandLine.help) {
        std::cout << Usage();
        return 0;
    }
    if (!commandLine.error.empty()) {
        std::cerr << "kelmora-sample-service: " << commandLine.error << "\n\n" << Usage();
        return 2;
    }

    SampleService service(commandLine.options);
    if (service.start() < 0) {
        std::cerr << "kelmora-sample-service: " << service.lastError() << "\n";
        return 1;
    }
    std::printf("listening on %s\n", service.baseUrl().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.stop();
    return 0;
}
