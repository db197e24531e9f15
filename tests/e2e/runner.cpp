// Runs a table of end-to-end cases against the built tools.
//
// A case file holds cases like this:
//
//   === name of the case
//   $ ptk_copy -s 1 -e 2            (run with /bin/sh in a fresh scratch folder,
//                                     the tools first on PATH, USER=tester)
//   <<< stdin                       (standard input; absent: empty)
//   1 2
//   <<< file in.txt                 (a file put into the scratch folder first)
//   ...
//   >>> stdout                      (exact standard output; absent: empty)
//   ...
//   >>> stderr                      (exact standard error; absent: empty)
//   >>> file out.txt                (exact contents of a file afterwards)
//   >>> status 1                    (exit status; absent: 0)
//
// A section runs up to the next line that begins with "=== ", "<<< " or ">>> ";
// each of its lines ends with a newline unless the marker line ends in
// " noeol", which drops the last one. The blank line that ends a case is not
// part of its last section (a section that ends in an empty line needs two). Lines before the first case are
// comments, and so are lines beginning with "#" outside a section: before a case's first section or after a
// ">>> status" line. After any other section such a line is part of that section (point data has "#" lines).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Case {
    std::string name;
    int line = 0;
    std::string command;
    std::string stdin_text;
    std::vector<std::pair<std::string, std::string>> files_in;
    std::string expected_stdout;
    std::string expected_stderr;
    std::vector<std::pair<std::string, std::string>> files_out;
    int expected_status = 0;
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::vector<Case> parse(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        std::exit(2);
    }
    std::vector<Case> cases;
    std::string line;
    int lineno = 0;
    std::string* section = nullptr;
    bool noeol = false;
    // A case ends with one blank line before the next "=== ", which is not
    // part of its last section.
    auto closeLast = [&] {
        if (section && section->size() >= 2 && section->compare(section->size() - 2, 2, "\n\n") == 0)
            section->pop_back();
        else if (section && *section == "\n")
            section->clear();
    };
    auto closeSection = [&] {
        if (section && noeol && !section->empty() && section->back() == '\n') section->pop_back();
        section = nullptr;
        noeol = false;
    };
    while (std::getline(in, line)) {
        ++lineno;
        if (startsWith(line, "=== ")) {
            closeLast();
            closeSection();
            cases.emplace_back();
            cases.back().name = line.substr(4);
            cases.back().line = lineno;
            continue;
        }
        if (cases.empty()) continue;
        Case& c = cases.back();
        if (startsWith(line, "<<< ") || startsWith(line, ">>> ")) {
            closeSection();
            std::istringstream words(line.substr(4));
            std::string kind, arg;
            words >> kind;
            const bool input = line[0] == '<';
            if (line.size() >= 6 && line.compare(line.size() - 6, 6, " noeol") == 0) noeol = true;
            if (kind == "stdin" && input) {
                section = &c.stdin_text;
            } else if (kind == "stdout" && !input) {
                section = &c.expected_stdout;
            } else if (kind == "stderr" && !input) {
                section = &c.expected_stderr;
            } else if (kind == "file") {
                words >> arg;
                auto& list = input ? c.files_in : c.files_out;
                list.emplace_back(arg, "");
                section = &list.back().second;
            } else if (kind == "status" && !input) {
                words >> c.expected_status;
            } else {
                std::cerr << path << ":" << lineno << ": unknown section '" << line << "'\n";
                std::exit(2);
            }
            continue;
        }
        if (section) {
            section->append(line);
            section->push_back('\n');
            continue;
        }
        if (startsWith(line, "$ ")) {
            c.command = line.substr(2);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::cerr << path << ":" << lineno << ": stray line '" << line << "'\n";
        std::exit(2);
    }
    closeLast();
    closeSection();
    return cases;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Shows a text with its invisible characters.
std::string visible(const std::string& s) {
    std::string v;
    for (unsigned char ch : s) {
        if (ch == '\n') {
            v += "$\n";
        } else if (ch == '\t') {
            v += "\\t";
        } else if (ch < 32 || ch >= 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", ch);
            v += buf;
        } else {
            v += static_cast<char>(ch);
        }
    }
    return v;
}

struct Result {
    std::string out, err;
    int status = 0;
    bool timed_out = false;
    int signal = 0;
};

Result run(const Case& c, const fs::path& scratch, const std::string& bin) {
    const fs::path in_path = scratch.parent_path() / "stdin";
    const fs::path out_path = scratch.parent_path() / "stdout";
    const fs::path err_path = scratch.parent_path() / "stderr";
    writeFile(in_path, c.stdin_text);
    pid_t pid = fork();
    if (pid == 0) {
        int fin = open(in_path.c_str(), O_RDONLY);
        int fout = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int ferr = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fin, 0);
        dup2(fout, 1);
        dup2(ferr, 2);
        if (chdir(scratch.c_str()) != 0) _exit(127);
        std::string path = bin + ":/usr/bin:/bin";
        setenv("PATH", path.c_str(), 1);
        setenv("USER", "tester", 1);
        setenv("PWD", scratch.c_str(), 1);
        setenv("LC_ALL", "C", 1);
        execl("/bin/sh", "sh", "-c", c.command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Result r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int wstatus = 0;
    for (;;) {
        pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            r.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) r.signal = WTERMSIG(wstatus);
    r.out = readFile(out_path);
    r.err = readFile(err_path);
    return r;
}

void report(const char* what, const std::string& expected, const std::string& actual) {
    std::cout << "  " << what << " differs\n  --- expected\n" << visible(expected) << "\n  --- actual\n"
              << visible(actual) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string bin;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bin") == 0 && i + 1 < argc) {
            bin = fs::absolute(argv[++i]).string();
        } else {
            files.push_back(argv[i]);
        }
    }
    if (bin.empty() || files.empty()) {
        std::cerr << "usage: e2e_runner --bin DIR CASES...\n";
        return 2;
    }
    int failed = 0, passed = 0;
    for (const std::string& file : files) {
        for (const Case& c : parse(file)) {
            char tmpl[] = "/tmp/ptk-e2e-XXXXXX";
            const char* dir = mkdtemp(tmpl);
            if (!dir) {
                std::perror("mkdtemp");
                return 2;
            }
            const fs::path scratch = fs::path(dir) / "work";
            fs::create_directories(scratch);
            for (const auto& [name, text] : c.files_in) writeFile(scratch / name, text);
            Result r = run(c, scratch, bin);
            bool ok = !r.timed_out && r.signal == 0;
            std::vector<std::pair<std::string, std::string>> actual_files;
            for (const auto& [name, text] : c.files_out) actual_files.emplace_back(name, readFile(scratch / name));
            ok = ok && r.out == c.expected_stdout && r.err == c.expected_stderr && r.status == c.expected_status;
            for (size_t i = 0; i < c.files_out.size(); ++i) ok = ok && actual_files[i].second == c.files_out[i].second;
            if (ok) {
                ++passed;
            } else {
                ++failed;
                std::cout << "FAIL " << file << ":" << c.line << ": " << c.name << "\n  $ " << c.command << "\n";
                if (r.timed_out) std::cout << "  timed out\n";
                if (r.signal) std::cout << "  killed by signal " << r.signal << "\n";
                if (r.status != c.expected_status)
                    std::cout << "  status " << r.status << ", expected " << c.expected_status << "\n";
                if (r.out != c.expected_stdout) report("stdout", c.expected_stdout, r.out);
                if (r.err != c.expected_stderr) report("stderr", c.expected_stderr, r.err);
                for (size_t i = 0; i < c.files_out.size(); ++i)
                    if (actual_files[i].second != c.files_out[i].second)
                        report(("file " + c.files_out[i].first).c_str(), c.files_out[i].second, actual_files[i].second);
            }
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
