// One evaluation of an exercise (app/exercise/exercise_session.h) as it runs
// after every operation and every tick: 20 goals of the current task (19 that
// hold, the last one not, so that all are read) and 10 faults, each key found
// once before and read in place (Google Benchmark).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <sstream>

#include "app/exercise/exercise_file.h"
#include "app/exercise/exercise_session.h"
#include "app/program.h"
#include "app/script/script_runner.h"

namespace {

const char kExercise[] = R"(click START.st
start
task "dwadzieścia warunków"
goal pos1ab true
goal pos1cd true
goal ua true
goal ub true
goal uc true
goal uh true
goal pa false
goal pb false
goal ALed8.on true
goal ALed4.on false
goal ALed44.color "#FFFF00"
goal im4.picture "AW1Z"
goal im19.picture "AW1S"
goal z1ab.caption "+"
goal lia.value 0
goal sit1.down false
goal Timer3.enabled false
goal pzwa.visible true
goal zwa.enabled false
goal busyOut true
avoid szOnA true "a"
avoid szOnB true "b"
avoid szOnC true "c"
avoid occIT1 true "d"
avoid ALed9.on true "e"
avoid im5.picture "AW1C" "f"
avoid ALed52.color "#FF0000" "g"
avoid dpod 1 "h"
avoid Timer5.enabled true "i"
avoid pzwb.visible false "j"
)";

void evaluation(benchmark::State& state) {
    std::string error;
    const auto exercise = zormia::ExerciseFile::parse(kExercise, "bench", &error);
    if (!exercise) {
        state.SkipWithError(error.c_str());
        return;
    }
    zormia::Program program(zormia::Program::Mode::Scripted, nullptr);
    std::ostringstream out, err;
    zormia::ScriptRunner runner(program, "bench", out, err);
    program.start();
    runner.execute(exercise->setup.front().command);
    zormia::ExerciseSession session(*exercise, program, runner);
    if (session.prepare()) {
        state.SkipWithError("the exercise cannot be prepared");
        return;
    }
    session.begin();
    for (auto _ : state) {
        session.operationDone();
        benchmark::ClobberMemory();
    }
    if (session.ended()) state.SkipWithError("the exercise ended");
}
BENCHMARK(evaluation)->Name("exercise: one evaluation, 20 goals and 10 faults");

}  // namespace

// The application lives in main(), so that it goes before the toolkit's own
// globals do at the program's end.
int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
