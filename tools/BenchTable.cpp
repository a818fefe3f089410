// Turns the JSON output of the benchmarks (each run with repetitions) into the Markdown table of
// bench/results.md: each figure with its aim, the median and spread of the repetitions, the CPU and
// real time, and whether the aim holds. scripts/bench runs it; nobody types a figure.
// Usage: BenchTable --aims bench/aims.tsv --commit TEXT [--machine TEXT] results.json...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Aim {
    std::string bench, figure, unit, op, what;
    double aim = 0;
};

// One line an aim, tab-separated: benchmark name, figure (cpu_time, real_time or a counter), unit
// (ns, us, ms, s for times; anything for counters), < or >, the aim, what it measures.
std::vector<Aim> ReadAims(const std::string& path, std::string& problem) {
    std::vector<Aim> out;
    std::ifstream in(path);
    if (!in) {
        problem = "cannot read " + path;
        return out;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
        if (f.size() != 6 || (f[3] != "<" && f[3] != ">")) {
            problem = path + ":" + std::to_string(n) + ": want 6 tab-separated fields, the 4th < or >";
            return {};
        }
        Aim a{f[0], f[1], f[2], f[3], f[5], 0};
        try {
            a.aim = std::stod(f[4]);
        } catch (...) {
            problem = path + ":" + std::to_string(n) + ": the aim is not a number";
            return {};
        }
        out.push_back(a);
    }
    return out;
}

double Seconds(double value, const std::string& unit) {
    if (unit == "ns") return value * 1e-9;
    if (unit == "us") return value * 1e-6;
    if (unit == "ms") return value * 1e-3;
    return value;
}

bool IsTimeUnit(const std::string& u) { return u == "ns" || u == "us" || u == "ms" || u == "s"; }

std::string ShowUnit(const std::string& u) { return u == "us" ? "µs" : u; }

std::string Num(double v) {
    char buf[64];
    double a = std::fabs(v);
    if (a >= 1000) std::snprintf(buf, sizeof buf, "%.0f", v);
    else if (a >= 100) std::snprintf(buf, sizeof buf, "%.1f", v);
    else if (a >= 10) std::snprintf(buf, sizeof buf, "%.2f", v);
    else std::snprintf(buf, sizeof buf, "%.3f", v);
    const std::string s = buf;
    // Thousands apart, as the aims are written.
    const size_t dot = s.find('.');
    const size_t end = dot == std::string::npos ? s.size() : dot;
    const size_t start = s[0] == '-' ? 1 : 0;
    std::string out = s.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += s[i];
        const size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out + s.substr(end);
}

// An aim as written: no trailing zeros.
std::string AimNum(double v) {
    std::string s = Num(v);
    if (s.find('.') == std::string::npos) return s;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Runs {
    std::vector<double> figure, cpu, real;  // figure in the aim's unit; times in seconds
};

}  // namespace

int main(int argc, char** argv) {
    std::string aimsPath, commit = "unknown", machine;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--aims" || a == "--commit" || a == "--machine") && i + 1 < argc) {
            (a == "--aims" ? aimsPath : a == "--commit" ? commit : machine) = argv[++i];
        } else if (!a.empty() && a[0] != '-') {
            files.push_back(a);
        } else {
            std::cerr << "usage: BenchTable --aims FILE --commit TEXT [--machine TEXT] results.json...\n";
            return 2;
        }
    }
    std::string problem;
    std::vector<Aim> aims = ReadAims(aimsPath, problem);
    if (!problem.empty()) {
        std::cerr << "BenchTable: " << problem << "\n";
        return 2;
    }
    std::map<std::string, Runs> runs;  // by "bench/figure"
    for (const auto& f : files) {
        std::ifstream in(f);
        nlohmann::json j;
        try {
            in >> j;
        } catch (const std::exception& e) {
            std::cerr << "BenchTable: " << f << ": " << e.what() << "\n";
            return 2;
        }
        for (const auto& b : j.value("benchmarks", nlohmann::json::array())) {
            if (b.value("run_type", "") != "iteration" || b.contains("error_occurred")) continue;
            const std::string name = b.value("run_name", b.value("name", ""));
            const std::string unit = b.value("time_unit", "ns");
            for (const Aim& a : aims) {
                if (a.bench != name) continue;
                Runs& r = runs[a.bench + "/" + a.figure];
                double cpu = Seconds(b.value("cpu_time", 0.0), unit), real = Seconds(b.value("real_time", 0.0), unit);
                double v;
                if (a.figure == "cpu_time" || a.figure == "real_time") {
                    double s = a.figure == "cpu_time" ? cpu : real;
                    v = IsTimeUnit(a.unit) ? s / Seconds(1, a.unit) : s;
                } else if (b.contains(a.figure)) {
                    v = b[a.figure].get<double>();
                } else {
                    continue;
                }
                r.figure.push_back(v);
                r.cpu.push_back(cpu);
                r.real.push_back(real);
            }
        }
    }
    std::cout << "Written by `./scripts/bench` (release preset, one core); do not edit by hand.\n\n"
              << "Commit: " << commit << "  \n";
    if (!machine.empty()) std::cout << "Machine: " << machine << "\n";
    std::cout << "\nEach figure is the median of the repetitions, with their spread (lowest to highest); "
                 "CPU and real time are per iteration of the benchmark.\n\n"
              << "| benchmark | what it measures | aim | median | spread | CPU time | real time | holds |\n"
              << "|---|---|---|---|---|---|---|---|\n";
    int missing = 0;
    for (const Aim& a : aims) {
        const std::string unit = ShowUnit(a.unit);
        const std::string aim = (a.op == "<" ? "under " : "at least ") + AimNum(a.aim) + " " + unit;
        auto it = runs.find(a.bench + "/" + a.figure);
        if (it == runs.end() || it->second.figure.empty()) {
            std::cout << "| `" << a.bench << "` | " << a.what << " | " << aim << " | not run | | | | |\n";
            ++missing;
            continue;
        }
        const Runs& r = it->second;
        double med = Median(r.figure);
        auto [lo, hi] = std::minmax_element(r.figure.begin(), r.figure.end());
        auto time = [](double s) {
            if (s >= 1) return Num(s) + " s";
            if (s >= 1e-3) return Num(s * 1e3) + " ms";
            if (s >= 1e-6) return Num(s * 1e6) + " µs";
            return Num(s * 1e9) + " ns";
        };
        bool holds = a.op == "<" ? med < a.aim : med >= a.aim;
        std::cout << "| `" << a.bench << "` | " << a.what << " | " << aim << " | " << Num(med) << " " << unit << " | "
                  << Num(*lo) << "–" << Num(*hi) << " (" << r.figure.size() << " runs) | " << time(Median(r.cpu))
                  << " | " << time(Median(r.real)) << " | " << (holds ? "yes" : "**no**") << " |\n";
    }
    return missing ? 1 : 0;
}
