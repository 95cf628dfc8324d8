// zormia-script: the desk driven by an exercise script in virtual time, on the
// offscreen platform. The same windows, widgets, logic and counter store as the
// window program; clicks arrive as real mouse events.
//
//   zormia-script [--until MS] [SCRIPT]
//   zormia-script --grade EXERCISE [SOLUTION]
//
// A script with an exercise's own lines (app/exercise/exercise_file.h) runs as
// an exercise: the set-up, then the solution with the instructor's events; with
// --grade the report is printed as one JSON line.

#include <QApplication>
#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/exercise/exercise_file.h"
#include "app/exercise/exercise_runner.h"
#include "app/program.h"
#include "app/record/store_line.h"
#include "app/script/script_runner.h"
#include "app/script/script_screen.h"
#include "store/qt/file_counter_store.h"

namespace {

// The trainee's own counter store, until a `store` line gives the script a
// private one: a file in a private temporary folder, made before the program
// first reads the store and removed at the end, so that a replayed recording
// loads what the session loaded and never touches the trainee's counters.
class ScriptStore : public zormia::CounterStore {
  public:
    std::string usePrivate(const zormia::ScriptCommand& line) {
        std::string error;
        private_ = zormia::PrivateStore::make(line, &error);
        return private_ ? std::string() : error;
    }
    LoadResult load(const std::array<std::int32_t*, zormia::kCounterCount>& counters) override {
        return private_ ? private_->load(counters) : usual_.load(counters);
    }
    std::string save(const std::array<std::int32_t, zormia::kCounterCount>& counters) override {
        return private_ ? private_->save(counters) : usual_.save(counters);
    }

  private:
    zormia::FileCounterStore usual_;
    std::unique_ptr<zormia::PrivateStore> private_;
};

int usage() {
    std::cerr << "usage: zormia-script [--until MS] [SCRIPT]\n"
                 "       zormia-script --grade EXERCISE [SOLUTION]\n";
    return 2;
}

// The whole of a script: a file, or standard input for "-".
std::optional<std::string> readScript(const std::string& name) {
    std::ostringstream text;
    if (name == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> names;
    bool grade = false;
    std::optional<std::int64_t> until;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--until" && i + 1 < argc && !until) {
            const std::string_view ms = argv[++i];
            std::int64_t value = -1;
            const auto [end, error] = std::from_chars(ms.data(), ms.data() + ms.size(), value);
            if (error != std::errc() || end != ms.data() + ms.size() || value < 0) {
                std::cerr << "zormia-script: malformed time '" << ms << "' for --until\n";
                return 2;
            }
            until = value;
        } else if (arg == "--grade" && !grade) {
            grade = true;
        } else if (names.size() < 2 && (arg == "-" || arg.empty() || arg[0] != '-')) {
            names.emplace_back(arg);
        } else {
            return usage();
        }
    }
    // Two files only to grade a solution; grading runs the whole solution.
    if ((names.size() == 2 && !grade) || (grade && until) || (grade && names.empty())) {
        return usage();
    }
    const std::string scriptName = names.empty() ? "-" : names[0];
    const auto text = readScript(scriptName);
    if (!text) {
        std::cerr << scriptName << ": cannot open the script\n";
        return 2;
    }
    std::optional<zormia::ExerciseFile> exercise;
    std::optional<std::vector<zormia::ExerciseStep>> solution;
    if (grade || zormia::ExerciseFile::isExercise(*text)) {
        std::string error;
        exercise = zormia::ExerciseFile::parse(*text, scriptName, &error);
        if (!exercise) {
            std::cerr << error << '\n';
            return 2;
        }
        if (names.size() == 2) {
            const auto solutionText = readScript(names[1]);
            if (!solutionText) {
                std::cerr << names[1] << ": cannot open the solution\n";
                return 2;
            }
            solution = zormia::ExerciseFile::parseSolution(*solutionText, names[1], &error);
            if (!solution) {
                std::cerr << error << '\n';
                return 2;
            }
        }
    }

    const zormia::ScriptScreen screen;
    int status = 0;
    {
        int qtArgc = 1;  // the script's own arguments are not the toolkit's
        QApplication app(qtArgc, argv);
        QApplication::setApplicationName(QStringLiteral("zormia"));
        auto store = std::make_unique<ScriptStore>();
        ScriptStore& scriptStore = *store;
        zormia::Program program(zormia::Program::Mode::Scripted, std::move(store));
        // Graded, standard output holds the report alone; what `dump` prints goes
        // to standard error.
        zormia::ScriptRunner runner(program, scriptName, grade ? std::cerr : std::cout, std::cerr);
        runner.setStoreHandler([&scriptStore](const zormia::ScriptCommand& line) {
            return scriptStore.usePrivate(line);
        });
        program.start();
        if (!exercise) {
            runner.setUntil(until);
            std::istringstream in(*text);
            status = runner.run(in);
        } else {
            zormia::ExerciseRunner exerciseRun(program, runner, *exercise, scriptName);
            if (solution) exerciseRun.setSolution(std::move(*solution), names[1]);
            exerciseRun.setGrading(grade);
            exerciseRun.setUntil(until);
            status = exerciseRun.run(std::cerr);
            if (grade && status == 0) {
                const zormia::ExerciseReport& report = exerciseRun.session()->report();
                std::cout << report.json() << '\n' << std::flush;
                status = report.passed() ? 0 : 1;
            }
        }
    }
    return status;
}
