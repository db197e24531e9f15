// Runs a command and reports its wall time, peak memory and processor time:
//   measure OUT_FILE CMD ARGS...   (standard input passes through, standard
//   output goes to OUT_FILE), prints "<seconds> <peak kB> <cpu seconds>" on
//   standard output. The processor time is user and system time of all the
//   command's threads: on a loaded machine it varies less than the wall time,
//   which also counts the waits for a processor.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure OUT_FILE CMD ARGS...\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) < 0) return 2;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto time = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    std::printf("%.3f %ld %.3f\n", seconds, usage.ru_maxrss, time(usage.ru_utime) + time(usage.ru_stime));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
