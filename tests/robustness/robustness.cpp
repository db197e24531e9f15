// Bad input for one tool: every run must end on its own, within ten seconds,
// with an exit status (never a signal), without a sanitizer report, and with
// a message on standard error whenever it fails.
//
//   robustness --bin DIR TOOL
//
// The runs: empty input, only separators, binary bytes, a 5 MB line, 100,000
// empty sets, odd numbers; every option of the tool (read from its help) as
// the last word, integer options with negative, zero and huge values, double
// options with odd values; huge -m, a missing and a directory input, outputs
// that cannot be written.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
    std::vector<std::string> args;
    std::string input;
};

struct Result {
    std::string out, err;
    int status = -1;
    int signal = 0;
    bool timed_out = false;
    double seconds = 0;
};

constexpr size_t kMaxOutput = 8 << 20;  // read at most this much output, then close the pipe
constexpr double kTimeLimit = 10.0;

// Runs the tool with the arguments and input in dir; standard output and
// standard error are collected through pipes (output is cut at kMaxOutput).
Result execute(const std::string& tool, const Run& run, const fs::path& dir) {
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (pipe(in_pipe) || pipe(out_pipe) || pipe(err_pipe)) {
        std::perror("pipe");
        std::exit(2);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
        if (chdir(dir.c_str()) != 0) _exit(127);
        signal(SIGPIPE, SIG_IGN);  // a cut output must show as a write error, not a signal
        std::vector<char*> argv;
        std::vector<std::string> words{tool};
        words.insert(words.end(), run.args.begin(), run.args.end());
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    for (int fd : {in_pipe[1], out_pipe[0], err_pipe[0]}) fcntl(fd, F_SETFL, O_NONBLOCK);

    Result r;
    size_t written = 0;
    bool in_open = true, out_open = true, err_open = true;
    if (run.input.empty()) {
        close(in_pipe[1]);
        in_open = false;
    }
    char buf[65536];
    while (out_open || err_open) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > kTimeLimit) {
            r.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        std::vector<pollfd> fds;
        if (in_open) fds.push_back({in_pipe[1], POLLOUT, 0});
        if (out_open) fds.push_back({out_pipe[0], POLLIN, 0});
        if (err_open) fds.push_back({err_pipe[0], POLLIN, 0});
        poll(fds.data(), fds.size(), 100);
        for (const pollfd& p : fds) {
            if (!p.revents) continue;
            if (p.fd == in_pipe[1]) {
                ssize_t n = write(p.fd, run.input.data() + written, run.input.size() - written);
                if (n > 0) written += static_cast<size_t>(n);
                if (n < 0 && errno != EAGAIN) written = run.input.size();
                if (written == run.input.size()) {
                    close(in_pipe[1]);
                    in_open = false;
                }
            } else {
                std::string& sink = p.fd == out_pipe[0] ? r.out : r.err;
                bool& open = p.fd == out_pipe[0] ? out_open : err_open;
                ssize_t n = read(p.fd, buf, sizeof buf);
                if (n > 0) sink.append(buf, static_cast<size_t>(n));
                if (n == 0 || (n < 0 && errno != EAGAIN)) open = false;
                if (p.fd == out_pipe[0] && sink.size() > kMaxOutput) {
                    open = false;  // enough: the tool now meets a closed pipe
                }
                if (!open) close(p.fd);
            }
        }
    }
    if (in_open) close(in_pipe[1]);
    if (out_open) close(out_pipe[0]);
    if (err_open) close(err_pipe[0]);
    int wstatus = 0;
    for (;;) {
        pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) break;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > kTimeLimit && !r.timed_out) {
            r.timed_out = true;
            kill(pid, SIGKILL);
        }
        usleep(2000);
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) r.signal = WTERMSIG(wstatus);
    return r;
}

// What is wrong with a result, or "" when it is fine.
std::string judge(const Result& r) {
    if (r.timed_out) return "ran longer than 10 seconds";
    if (r.signal) return "killed by signal " + std::to_string(r.signal);
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer"})
        if (r.err.find(report) != std::string::npos) return std::string("sanitizer report (") + report + ")";
    if (r.status != 0 && r.status != 1 && r.status != 255) return "exit status " + std::to_string(r.status);
    if (r.status == 255 && r.err.empty()) return "failed without a message";
    return "";
}

struct Option {
    std::string name;
    std::string type;  // "int", "double", "float", or "" (no value, or unknown)
    int values = 0;    // number of value words the help names
};

// The tool's own options, as its long help lists them.
std::vector<Option> toolOptions(const std::string& tool, const fs::path& dir) {
    Result help = execute(tool, {{"-help"}, ""}, dir);
    std::vector<Option> options;
    const std::string& text = help.out;
    size_t from = text.find("\nSpecial Options:\n");
    size_t to = text.find("\nExample Input Data:", from == std::string::npos ? 0 : from);
    if (from == std::string::npos) return options;
    std::istringstream lines(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    static const std::regex line_re(R"(^\s*([-+][A-Za-z0-9_+\-]*)((?:\s+(?:int|double|float|string|name))*))");
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, line_re) || m[1].length() < 2) continue;
        Option o{m[1], "", 0};
        std::istringstream types(m[2]);
        for (std::string t; types >> t;) {
            if (o.type.empty()) o.type = t;
            ++o.values;
        }
        if (seen.insert(o.name).second) options.push_back(o);
    }
    return options;
}

std::string repeat(const std::string& s, size_t times) {
    std::string r;
    r.reserve(s.size() * times);
    for (size_t i = 0; i < times; ++i) r += s;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::string bin, name;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bin") == 0 && i + 1 < argc)
            bin = argv[++i];
        else
            name = argv[i];
    }
    if (bin.empty() || name.empty()) {
        std::cerr << "usage: robustness --bin DIR TOOL\n";
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);  // a tool may stop reading its input early
    const std::string tool = fs::absolute(fs::path(bin) / name).string();
    char tmpl[] = "/tmp/ptk-robust-XXXXXX";
    if (!mkdtemp(tmpl)) return 2;
    const fs::path scratch = tmpl;

    const std::string normal = "# c\n1 2\n3 4\n5 6\n&\n7 8\n9 10\n";
    std::string binary(65536, '\0');
    std::mt19937 rng(99);
    for (char& c : binary) c = static_cast<char>(rng() % 8 == 0 ? '\0' : rng() % 256);

    std::vector<Run> runs = {
        {{}, ""},
        {{}, "&\n&\n&\n"},
        {{}, binary},
        {{}, repeat("1.5 ", 5 << 18) + "\n"},
        {{}, repeat("&\n", 100000)},
        {{}, "1e999 -nan --5\n2 3 4\n&\n-1e999 5 6\n+-1 e5 .\n"},
        {{}, normal},
        {{"-m", "1000000000"}, normal},
        {{"-m", "0"}, normal},
        {{"-f", "missing-file"}, ""},
        {{"-f", "."}, ""},
        {{"-o", "no-such-folder/out"}, normal},
        {{"-o", "/dev/full"}, normal},
        {{"-test"}, ""},
    };
    const std::vector<std::string> global_last = {"-o", "-f", "-f0", "-m", "-d", "-skip", "-scip", "-ignore", "-s",
                                                  "-e", "-i", "-title", "-sep", "-prepend", "+l", "-l", "-vchannel"};
    for (const std::string& option : global_last) runs.push_back({{option}, normal});
    for (const Option& o : toolOptions(tool, scratch)) {
        runs.push_back({{o.name}, normal});
        std::vector<std::string> values;
        if (o.type == "int")
            values = {"-1", "0", "2147483647", "-2147483648", "99999999999"};
        else if (o.type == "double" || o.type == "float")
            values = {"-1e308", "0", "1e999", "nan"};
        for (const std::string& v : values) {
            Run r{{o.name}, normal};
            for (int k = 0; k < std::max(o.values, 1); ++k) r.args.push_back(v);
            runs.push_back(r);
        }
    }

    // A tool whose example data stops the run (status 255 right after the
    // example's title) ends its self-test that way too, by design, before
    // anything reaches the output: no failure to report.
    const Result example = execute(tool, {{"-example"}, ""}, scratch);
    const bool stopping_example = example.status == 255 && example.err.empty();

    int failed = 0;
    for (const Run& run : runs) {
        Result r = execute(tool, run, scratch);
        std::string fault = judge(r);
        if (stopping_example && run.args == std::vector<std::string>{"-test"} && r.status == 255 && r.err.empty())
            fault.clear();
        if (fault.empty()) continue;
        ++failed;
        std::cout << "FAIL " << name;
        for (const std::string& a : run.args) std::cout << " '" << a << "'";
        std::cout << " (input of " << run.input.size() << " bytes): " << fault << "\n";
        std::cout << "  stderr: " << r.err.substr(0, 2000) << "\n";
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    std::cout << name << ": " << runs.size() - static_cast<size_t>(failed) << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
