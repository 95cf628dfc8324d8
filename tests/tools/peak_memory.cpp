// peak_memory FILE PROGRAM [ARGUMENTS...]: runs PROGRAM, writes its peak resident
// memory in KiB to FILE and exits with its exit status.
//
// A process started by fork() from a large one counts that one's resident memory
// as its own until it runs the program, and the peak it reports at its end takes
// that in: the tests start this small program first, so that what comes back is
// the peak of PROGRAM itself.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: peak_memory FILE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return 2;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 2;
    std::fprintf(out, "%ld\n", usage.ru_maxrss);
    if (std::fclose(out) != 0) return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
