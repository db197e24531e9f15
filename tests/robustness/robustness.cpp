// Bad input for one tool: every run must end on its own, within ten seconds
// of CPU time, with an exit status (never a signal), without a sanitizer
// report, and with a message on standard error whenever it fails.
//
//   robustness --bin DIR [--times] TOOL
//
// The runs: empty input, only separators, binary bytes, a 5 MB line, 100,000
// empty sets (64 KB and 5,000 under the sanitizers, when PTK_SANITIZED is
// set), odd numbers; every option of the tool (read from its help) as the
// last word, integer options with negative, zero and huge values, double
// options with odd values; huge -m, a missing and a directory input, outputs
// that cannot be written. Then hostile layouts, each in a folder of its own,
// with what must hold afterwards: no file the run did not name as its output
// may change (a set file planted as a symbolic link or as a named pipe, an
// input named as a set file, as the output or as standard output, standard
// input as a regular file, an input name the run does not read, standard
// error on an input, a hard link under a set file's name), a run that cannot
// start leaves every output alone and creates none (an input that cannot be
// opened, an output that cannot be opened or is another output or an input;
// -o or -vchannel on the file standard output or standard error goes to),
// standard output and standard error may share a file,
// devices named as input and output are not refused, and closed standard
// descriptors send nothing into the files the run opens.
//
// The time limit is on CPU time (the kernel stops the tool at ten seconds,
// RLIMIT_CPU), not on the clock: on a loaded machine a linear run may wait
// far longer than it computes, and that must not fail the test. A tool that
// blocks without computing is caught by a much longer wall-clock limit.
// --times lists the CPU time of every run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
    std::string out, err;
    int status = -1;
    int signal = 0;
    bool timed_out = false;
    double seconds = 0;      // wall-clock time
    double cpu_seconds = 0;  // user and system time of the tool
};

struct Run {
    Run(std::vector<std::string> args_ = {}, std::string input_ = {})
        : args(std::move(args_)), input(std::move(input_)) {}

    std::vector<std::string> args;
    std::string input;
    // ---- hostile layouts: the run gets a fresh folder holding these files
    // (name, contents) and symbolic links (name, target)
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, std::string>> links;
    std::vector<std::pair<std::string, std::string>> hard_links;  // (name, existing file)
    std::vector<std::string> fifos;  // named pipes, with nobody at their other end
    std::string stdin_file;    // standard input from this file of the folder, not from a pipe
    // Standard output into this file of the folder, not into a pipe: appended
    // to (">>") or, with stdout_in_place, written from its start without
    // being emptied ("1<>").
    std::string stdout_file;
    bool stdout_in_place = false;
    std::string stderr_file;   // standard error appended to this file of the folder
    std::vector<int> closed;   // standard descriptors the tool starts without
    // Under LeakSanitizer every process pays a scan at its exit that costs
    // several times the run itself. The runs of the option table repeat one
    // small input with other option values: they are checked for memory
    // errors and undefined behaviour, and their leaks are left to the case
    // tables (the same input, the same options) and to the fuzzer.
    bool leak_check = true;
    // What must hold in the folder afterwards: "" or what is wrong.
    std::function<std::string(const fs::path& dir, const Result& r)> check;
    bool layout() const {
        return !files.empty() || !links.empty() || !hard_links.empty() || !fifos.empty() || !closed.empty() ||
               !stdin_file.empty() || !stdout_file.empty() || !stderr_file.empty() || static_cast<bool>(check);
    }
};

constexpr size_t kMaxOutput = 8 << 20;  // read at most this much output, then close the pipe
constexpr int kCpuLimit = 10;           // seconds of CPU time a run may use
// A run that has not ended after this long blocks without computing.
constexpr double kWallLimit = 180.0;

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
        if (!run.stdin_file.empty()) {
            const int fd = open(run.stdin_file.c_str(), O_RDONLY);
            if (fd < 0 || dup2(fd, 0) < 0) _exit(127);
            close(fd);
        }
        if (!run.stdout_file.empty()) {
            const int flags = run.stdout_in_place ? O_RDWR : O_WRONLY | O_CREAT | O_APPEND;
            const int fd = open(run.stdout_file.c_str(), flags, 0666);
            if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
            close(fd);
        }
        if (!run.stderr_file.empty()) {
            const int fd = open(run.stderr_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
            if (fd < 0 || dup2(fd, 2) < 0) _exit(127);
            close(fd);
        }
        for (int fd : run.closed) close(fd);
        if (!run.leak_check) {
            const char* asan = std::getenv("ASAN_OPTIONS");
            const std::string options = asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
        }
        const rlimit cpu{kCpuLimit, kCpuLimit + 2};  // SIGXCPU, then SIGKILL
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_CORE, &no_core);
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
        if (elapsed > kWallLimit) {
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
    rusage usage{};
    for (;;) {
        pid_t done = wait4(pid, &wstatus, WNOHANG, &usage);
        if (done == pid) break;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > kWallLimit && !r.timed_out) {
            r.timed_out = true;
            kill(pid, SIGKILL);
        }
        usleep(2000);
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto secondsOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    r.cpu_seconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) r.signal = WTERMSIG(wstatus);
    return r;
}

// What is wrong with a result, or "" when it is fine. A run whose standard
// error is closed cannot give a message.
std::string judge(const Result& r, bool message_possible) {
    if (r.timed_out) return "did not end within " + std::to_string(static_cast<int>(kWallLimit)) + " seconds";
    if (r.signal == SIGXCPU || (r.signal == SIGKILL && r.cpu_seconds >= kCpuLimit))
        return "used more than " + std::to_string(kCpuLimit) + " seconds of CPU time";
    if (r.signal) return "killed by signal " + std::to_string(r.signal);
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer"})
        if (r.err.find(report) != std::string::npos) return std::string("sanitizer report (") + report + ")";
    if (r.status != 0 && r.status != 1 && r.status != 255) return "exit status " + std::to_string(r.status);
    if (r.status == 255 && r.err.empty() && message_possible) return "failed without a message";
    return "";
}

struct Option {
    std::string name;
    std::string type;  // "int", "double", "float", or "" (no value, or unknown)
    int values = 0;    // number of value words the help names
};

// Reads one help line "  -name type type ...": the option word and the value
// types named after it (int, double, float, string, name). False when the
// line does not begin with an option word.
bool parseOptionLine(const std::string& line, Option& o) {
    size_t p = line.find_first_not_of(" \t\r\v\f");
    if (p == std::string::npos || (line[p] != '-' && line[p] != '+')) return false;
    const size_t begin = p++;
    while (p < line.size() && (std::isalnum(static_cast<unsigned char>(line[p])) || line[p] == '_' ||
                               line[p] == '+' || line[p] == '-'))
        ++p;
    o = Option{line.substr(begin, p - begin), "", 0};
    static const char* const kTypes[] = {"int", "double", "float", "string", "name"};
    for (;;) {
        const size_t word = line.find_first_not_of(" \t\r\v\f", p);
        if (word == p || word == std::string::npos) break;  // types stand after white space
        const char* type = nullptr;
        for (const char* t : kTypes)
            if (line.compare(word, std::strlen(t), t) == 0) {
                type = t;
                break;
            }
        if (!type) break;
        if (o.type.empty()) o.type = type;
        ++o.values;
        p = word + std::strlen(type);
    }
    return o.name.size() >= 2;
}

// The tool's own options, as its long help lists them.
std::vector<Option> toolOptions(const std::string& text) {
    std::vector<Option> options;
    size_t from = text.find("\nSpecial Options:\n");
    size_t to = text.find("\nExample Input Data:", from == std::string::npos ? 0 : from);
    if (from == std::string::npos) return options;
    std::istringstream lines(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        Option o;
        if (parseOptionLine(line, o) && seen.insert(o.name).second) options.push_back(o);
    }
    return options;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// A check that the files named still hold what the layout put there.
std::function<std::string(const fs::path&, const Result&)> unchanged(
    std::vector<std::pair<std::string, std::string>> files) {
    return [files](const fs::path& dir, const Result&) -> std::string {
        for (const auto& [file, text] : files)
            if (readFile(dir / file) != text) return "changed " + file + ", which it must not write";
        return "";
    };
}

// A check that the run created no file of this name.
std::function<std::string(const fs::path&, const Result&)> notCreated(std::string file) {
    return [file](const fs::path& dir, const Result&) -> std::string {
        return fs::exists(fs::symlink_status(dir / file)) ? "created " + file + ", though the run could not start" : "";
    };
}

// The hostile layouts; reads_input: whether the tool reads input files.
std::vector<Run> hostileLayouts(const std::string& tool, const fs::path& scratch, const std::string& normal,
                                bool reads_input) {
    const std::pair<std::string, std::string> precious{"precious", "precious\n"};
    std::vector<Run> runs;
    // A set file name planted as a link to another file, or to nowhere.
    Run link{{}, normal};
    link.files = {precious};
    link.links = {{"STDIN.set00", "precious"}};
    link.check = unchanged({precious});
    runs.push_back(link);
    Run dangling{{}, normal};
    dangling.links = {{"STDIN.set00", "planted"}};
    dangling.check = [](const fs::path& dir, const Result&) -> std::string {
        return fs::exists(fs::symlink_status(dir / "planted")) ? "created the file a planted link points to" : "";
    };
    runs.push_back(dangling);
    // A set file name planted as a named pipe: opening it for writing would
    // wait for a reader that never comes.
    Run fifo{{"-f", "in"}, ""};
    fifo.files = {{"in", normal}};
    fifo.fifos = {"in.set00"};
    fifo.check = [](const fs::path& dir, const Result&) -> std::string {
        return fs::is_fifo(fs::symlink_status(dir / "in.set00")) ? "" : "replaced the named pipe in.set00";
    };
    runs.push_back(fifo);
    // A layout whose files must all be left as they are; standard input and
    // standard output come from and go into files of the folder when named.
    auto keeping = [](std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> files,
                      std::string stdin_file = "", std::string stdout_file = "", bool in_place = false) {
        Run r{std::move(args), ""};
        r.files = std::move(files);
        r.stdin_file = std::move(stdin_file);
        r.stdout_file = std::move(stdout_file);
        r.stdout_in_place = in_place;
        r.check = unchanged(r.files);
        return r;
    };
    // Inputs under the name of a set file or of the output.
    runs.push_back(keeping({"-f", "run00", "-base", "run"}, {{"run00", normal}}));
    runs.push_back(keeping({}, {{"STDIN.set00", normal}}, "STDIN.set00"));
    runs.push_back(keeping({"-o", "d"}, {{"d", normal}}, "d"));
    // A tool that reads no input has no input files: what its -f names
    // (ptk_ramp's exponent, or a word it warns about) may be written.
    if (reads_input) runs.push_back(keeping({"-f", "d", "-vchannel", "./d", "-o", "out"}, {{"d", normal}}));
    // A name given with -f0 is an input even where -f hides it and it is not
    // read: here it is also the name of the second set file.
    runs.push_back(keeping({"-f", "a", "-base", "in.set", "-digits", "1", "-f0", "in.set1"},
                           {{"a", normal}, {"in.set1", "x\n"}}));
    // Standard output on an input: appended to it, the input would grow for
    // as long as the run reads it; written in place, it would be overwritten.
    if (reads_input) runs.push_back(keeping({"-f", "big"}, {{"big", normal}}, "", "big"));
    runs.push_back(keeping({}, {{"big", normal}}, "big", "big"));
    if (reads_input) runs.push_back(keeping({"-f", "big"}, {{"big", normal}}, "", "big", true));
    // Standard error on an input: the messages (here the report of an
    // unknown option), and ptk_typeout's data, would go into it.
    Run err_stdin = keeping({"-no-such-option"}, {{"big", normal}}, "big");
    err_stdin.stderr_file = "big";
    runs.push_back(err_stdin);
    if (reads_input) {
        Run err_named = keeping({"-f", "big", "-no-such-option"}, {{"big", normal}});
        err_named.stderr_file = "big";
        runs.push_back(err_named);
    }
    // A hard link planted under a set file's name: the set must not land in
    // the file's other name.
    Run hard{{}, normal};
    hard.files = {precious};
    hard.hard_links = {{"STDIN.set00", "precious"}};
    hard.check = unchanged({precious});
    runs.push_back(hard);
    // A run refused for one output creates no other one: an -o that cannot
    // be opened, -o and -vchannel naming one new file.
    Run no_folder{{"-vchannel", "v", "-o", "no-such-folder/out"}, normal};
    no_folder.check = notCreated("v");
    runs.push_back(no_folder);
    Run one_file{{"-o", "g", "-vchannel", "./g"}, normal};
    one_file.check = notCreated("g");
    runs.push_back(one_file);
    // -o or -vchannel on the file that standard output or standard error
    // goes to: emptied, it would lose what it held. Standard output is
    // refused as it is; standard error receives the message behind the
    // lines it held.
    const std::pair<std::string, std::string> log{"log", "keep\n"};
    for (const char* option : {"-o", "-vchannel"}) {
        runs.push_back(keeping({option, "log"}, {log}, "", "log"));
        Run on_err{{option, "log"}, normal};
        on_err.files = {log};
        on_err.stderr_file = "log";
        on_err.check = [](const fs::path& dir, const Result&) -> std::string {
            return readFile(dir / "log").rfind("keep\n", 0) == 0 ? "" : "emptied log, which standard error appends to";
        };
        runs.push_back(on_err);
    }
    // Standard output and standard error may share a file ("> log 2>&1").
    Run shared{{}, normal};
    shared.stdout_file = "log";
    shared.stderr_file = "log";
    shared.check = [](const fs::path& dir, const Result&) -> std::string {
        return readFile(dir / "log").find("must not be the same") == std::string::npos
                   ? ""
                   : "refused standard output and standard error on one file";
    };
    runs.push_back(shared);
    // Devices named as input and output, one device under two names, are
    // never refused.
    auto notRefused = [](const fs::path&, const Result& r) -> std::string {
        return r.err.find("must not be the same") == std::string::npos ? "" : "refused an output that is no input file";
    };
    Run devices{{"-f", "/dev/stdin", "-o", "/dev/stdout"}, ""};
    devices.stdin_file = "/dev/null";
    devices.stdout_file = "/dev/null";
    devices.check = notRefused;
    runs.push_back(devices);
    Run null_twice{{"-f", "/dev/null", "-o", "/dev/null"}, ""};
    null_twice.check = notRefused;
    runs.push_back(null_twice);
    if (!reads_input) {
        // A tool that reads no input has no input files: its -f is a number.
        Run number{{"-n", "3", "-f", "2", "-o", "2"}, ""};
        number.check = notRefused;
        runs.push_back(number);
    }
    if (reads_input) {
        // An output that a link given as an input points to is refused once
        // it is open, and then not left behind: -o and a set file.
        Run linked_out{{"-f", "in", "-f0", "sl", "-o", "out"}, ""};
        linked_out.files = {{"in", normal}};
        linked_out.links = {{"sl", "out"}};
        linked_out.check = notCreated("out");
        runs.push_back(linked_out);
        Run linked_set{{"-f", "in", "-f0", "sl"}, ""};
        linked_set.files = {{"in", normal}};
        linked_set.links = {{"sl", "in.set00"}};
        linked_set.check = notCreated("in.set00");
        runs.push_back(linked_set);
        // A run that cannot open its inputs leaves every output as it was:
        // -o, -vchannel and the set files, and it creates none of them.
        runs.push_back(keeping({"-f", "missing", "-o", "keep"}, {{"keep", "x\n"}}));
        runs.push_back(keeping({"-f", "missing", "-vchannel", "keep"}, {{"keep", "x\n"}}));
        Run missing_fresh{{"-f", "missing", "-vchannel", "fresh"}, ""};
        missing_fresh.check = notCreated("fresh");
        runs.push_back(missing_fresh);
        runs.push_back(keeping({"-f0", "d", "-f1", "missing"}, {{"d", normal}, {"STDIN.set00", "x\n"}}));
    }
    // The tools that read a file of parameters named by -g: it is an input
    // like -f, and a run that cannot read it creates no output.
    const std::string name = fs::path(tool).filename().string();
    if (name == "ptk_bezier" || name == "ptk_spline") {
        const std::pair<std::string, std::string> knots{"knots", "0\n0.5\n1\n"};
        Run knots_verbose{{"-g", "knots", "-vchannel", "knots"}, normal};
        knots_verbose.files = {knots};
        knots_verbose.check = unchanged(knots_verbose.files);
        runs.push_back(knots_verbose);
        Run knots_stdout{{"-g", "knots"}, normal};
        knots_stdout.files = {knots};
        knots_stdout.stdout_file = "knots";
        knots_stdout.check = unchanged(knots_stdout.files);
        runs.push_back(knots_stdout);
        Run knots_err{{"-g", "knots", "-no-such-option"}, normal};
        knots_err.files = {knots};
        knots_err.stderr_file = "knots";
        knots_err.check = unchanged(knots_err.files);
        runs.push_back(knots_err);
        Run knots_missing{{"-g", "missing", "-vchannel", "fresh"}, normal};
        knots_missing.check = notCreated("fresh");
        runs.push_back(knots_missing);
    }
    // Closed standard descriptors: the files the run opens must not take
    // their numbers. Without standard error the output file holds exactly
    // what it holds with it; without standard output the verbose file stays
    // empty.
    Run no_err{{"-m", "3", "-o", "out"}, normal};
    no_err.closed = {2};
    no_err.files = {{"keep", "x\n"}};  // a folder of its own
    no_err.check = [tool, scratch, normal](const fs::path& dir, const Result&) -> std::string {
        const fs::path reference = scratch / "reference";
        fs::create_directories(reference);
        execute(tool, Run{{"-m", "3", "-o", "out"}, normal}, reference);
        if (readFile(dir / "out") != readFile(reference / "out")) return "wrote other text into -o without standard error";
        return "";
    };
    runs.push_back(no_err);
    Run no_out{{"-vchannel", "v"}, normal};
    no_out.closed = {1};
    no_out.check = [](const fs::path& dir, const Result&) -> std::string {
        return readFile(dir / "v").empty() ? "" : "wrote into the verbose file without standard output";
    };
    runs.push_back(no_out);
    Run no_in{{"-o", "out"}, ""};
    no_in.closed = {0};
    runs.push_back(no_in);
    return runs;
}

// Options whose value is the work a run is asked for before its first output
// line: the degree of the B-spline tools costs its square for every sample.
// Any int value is served, so a huge one would run for hours as asked; such
// values are given on an input without points, where they are read and
// checked but ask for no work.
bool setsWork(const std::string& tool, const std::string& option) {
    return (tool == "ptk_bspline" || tool == "ptk_nurbs") && option == "-r";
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
    bool times = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bin") == 0 && i + 1 < argc)
            bin = argv[++i];
        else if (std::strcmp(argv[i], "--times") == 0)
            times = true;
        else
            name = argv[i];
    }
    if (bin.empty() || name.empty()) {
        std::cerr << "usage: robustness --bin DIR [--times] TOOL\n";
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);  // a tool may stop reading its input early
    const std::string tool = fs::absolute(fs::path(bin) / name).string();
    char tmpl[] = "/tmp/ptk-robust-XXXXXX";
    if (!mkdtemp(tmpl)) return 2;
    const fs::path scratch = tmpl;

    const std::string normal = "# c\n1 2\n3 4\n5 6\n&\n7 8\n9 10\n";
    // The sanitizers make every byte and every set cost many times more:
    // there the long line and the many sets stay long and many enough to
    // cross the reader's line limit and to repeat the per-set work, no more.
    const bool sanitized = std::getenv("PTK_SANITIZED") != nullptr;
    const size_t long_line = sanitized ? 1 << 14 : 5 << 18;  // times "1.5 ": 64 KB or 5 MB
    const size_t many_sets = sanitized ? 5000 : 100000;
    std::string binary(65536, '\0');
    std::mt19937 rng(99);
    for (char& c : binary) c = static_cast<char>(rng() % 8 == 0 ? '\0' : rng() % 256);

    std::vector<Run> runs = {
        {{}, ""},
        {{}, "&\n&\n&\n"},
        {{}, binary},
        {{}, repeat("1.5 ", long_line) + "\n"},
        {{}, repeat("&\n", many_sets)},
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
    const size_t option_runs = runs.size();
    for (const std::string& option : global_last) runs.push_back({{option}, normal});
    const std::string help = execute(tool, {{"-help"}, ""}, scratch).out;
    for (const Option& o : toolOptions(help)) {
        runs.push_back({{o.name}, normal});
        std::vector<std::string> values;
        if (o.type == "int")
            values = {"-1", "0", "2147483647", "-2147483648", "99999999999"};
        else if (o.type == "double" || o.type == "float")
            values = {"-1e308", "0", "1e999", "nan"};
        for (const std::string& v : values) {
            const bool huge = std::strtoll(v.c_str(), nullptr, 10) > 1000;
            Run r{{o.name}, huge && setsWork(name, o.name) ? "# no points\n" : normal};
            for (int k = 0; k < std::max(o.values, 1); ++k) r.args.push_back(v);
            runs.push_back(r);
        }
    }
    for (size_t k = option_runs; k < runs.size(); ++k) runs[k].leak_check = false;

    // The synopsis of a tool that reads input lists the input options.
    const bool reads_input = help.find("f m c e i s l]") != std::string::npos;
    for (Run& run : hostileLayouts(tool, scratch, normal, reads_input)) runs.push_back(std::move(run));

    // A tool whose example stops the run (it has no example data) ends every
    // mode that writes the example with status 255; its self-test writes the
    // example into the test's input and so stops without a message.
    const Result example = execute(tool, Run{{"-example"}, ""}, scratch);
    const bool stopping_example =
        example.status == 255 && example.out.find("No test data available") != std::string::npos;

    int failed = 0;
    for (size_t k = 0; k < runs.size(); ++k) {
        const Run& run = runs[k];
        fs::path dir = scratch;
        if (run.layout()) {
            dir = scratch / ("layout" + std::to_string(k));
            fs::create_directories(dir);
            for (const auto& [file, text] : run.files) writeFile(dir / file, text);
            for (const auto& [link, target] : run.links) fs::create_symlink(target, dir / link);
            for (const auto& [link, file] : run.hard_links) fs::create_hard_link(dir / file, dir / link);
            for (const std::string& fifo : run.fifos)
                if (mkfifo((dir / fifo).c_str(), 0666) != 0) {
                    std::perror("mkfifo");
                    return 2;
                }
        }
        Result r = execute(tool, run, dir);
        // A run whose standard error is closed or is a file of the layout
        // cannot give a message the test could see.
        const bool message_possible =
            run.stderr_file.empty() && std::find(run.closed.begin(), run.closed.end(), 2) == run.closed.end();
        std::string fault = judge(r, message_possible);
        if (stopping_example && run.args == std::vector<std::string>{"-test"} && r.status == 255 && r.err.empty())
            fault.clear();
        if (fault.empty() && run.check) fault = run.check(dir, r);
        auto describe = [&] {
            std::cout << name;
            for (const std::string& a : run.args) std::cout << " '" << a << "'";
            std::cout << " (input of " << run.input.size() << " bytes";
            if (!run.stdin_file.empty()) std::cout << ", standard input from " << run.stdin_file;
            if (!run.stdout_file.empty())
                std::cout << ", standard output " << (run.stdout_in_place ? "over " : "appended to ") << run.stdout_file;
            if (!run.stderr_file.empty()) std::cout << ", standard error appended to " << run.stderr_file;
            for (const auto& [link, target] : run.links) std::cout << ", " << link << " -> " << target;
            for (const auto& [link, file] : run.hard_links) std::cout << ", " << link << " a hard link of " << file;
            for (const std::string& fifo : run.fifos) std::cout << ", named pipe " << fifo;
            for (int fd : run.closed) std::cout << ", descriptor " << fd << " closed";
            std::cout << ")";
        };
        if (times) {
            std::cout << r.cpu_seconds << " s CPU, " << r.seconds << " s wall: ";
            describe();
            std::cout << "\n";
        }
        if (fault.empty()) continue;
        ++failed;
        std::cout << "FAIL ";
        describe();
        std::cout << ": " << fault << "\n";
        std::cout << "  stderr: " << r.err.substr(0, 2000) << "\n";
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    std::cout << name << ": " << runs.size() - static_cast<size_t>(failed) << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
