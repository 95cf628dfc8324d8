// zormia-script: the desk driven by an exercise script in virtual time, on the
// offscreen platform. The same windows, widgets, logic and counter store as the
// window program; clicks arrive as real mouse events.
//
//   zormia-script [--until MS] [SCRIPT]

#include <QApplication>
#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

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
    LoadResult load(const std::array<std::int32_t*, 10>& counters) override {
        return private_ ? private_->load(counters) : usual_.load(counters);
    }
    std::string save(const std::array<std::int32_t, 10>& counters) override {
        return private_ ? private_->save(counters) : usual_.save(counters);
    }

  private:
    zormia::FileCounterStore usual_;
    std::unique_ptr<zormia::PrivateStore> private_;
};

int usage() {
    std::cerr << "usage: zormia-script [--until MS] [SCRIPT]\n";
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::string scriptName = "-";
    bool named = false;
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
        } else if (!named && (arg == "-" || arg.empty() || arg[0] != '-')) {
            scriptName = std::string(arg);
            named = true;
        } else {
            return usage();
        }
    }
    std::ifstream file;
    if (scriptName != "-") {
        file.open(scriptName);
        if (!file) {
            std::cerr << scriptName << ": cannot open the script\n";
            return 2;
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
        zormia::ScriptRunner runner(program, scriptName, std::cout, std::cerr);
        runner.setStoreHandler([&scriptStore](const zormia::ScriptCommand& line) {
            return scriptStore.usePrivate(line);
        });
        runner.setUntil(until);
        program.start();
        status = runner.run(scriptName == "-" ? std::cin : file);
    }
    return status;
}
