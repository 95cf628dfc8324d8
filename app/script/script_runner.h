#pragma once
// Runs an exercise script against the program in virtual time: one command a
// line (click, menu, wait, activate, close, expect, dump, shot, ...).

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/script/desk_state.h"
#include "app/script/script_parser.h"

class QWidget;

namespace zormia {

class FormWindow;
class Program;

class ScriptRunner {
  public:
    ScriptRunner(Program& program, std::string scriptName, std::ostream& out, std::ostream& err);

    // Runs every line; returns the exit status (0 all held, 1 an expectation
    // failed, 2 a line could not be run).
    int run(std::istream& in);

    // Runs only what happens at or before desk time `ms`: the lines up to the
    // first wait that would pass it; the clock then stands at `ms` and the rest
    // of the script is not read.
    void setUntil(std::optional<std::int64_t> ms) { until_ = ms; }

    // What a `store` line does: makes the counter store hold the key as the line
    // gives it, before the program first reads the store. Returns why that
    // cannot be done (empty when done). Without a handler a store line cannot be
    // run.
    using StoreHandler = std::function<std::string(const ScriptCommand&)>;
    void setStoreHandler(StoreHandler handler) { storeHandler_ = std::move(handler); }

    // The value of one key of the state; nothing for an unknown key.
    std::optional<StateValue> value(const std::string& key) const { return state_.value(key); }
    // Every key of the state with its value, sorted by key.
    std::map<std::string, StateValue> state() const { return state_.state(); }

    int messages() const;

    // ---- for the replay on the desk, which runs a script command by command ----
    struct Failure {
        int status;
        std::string text;
    };
    // Runs one command as run() does (a wait lets its time pass).
    std::optional<Failure> execute(const ScriptCommand& command);
    // Where a click command lands: the element named and the element-local point
    // (null when the name is unknown).
    struct Landing {
        QWidget* element = nullptr;
        QPoint local;
    };
    Landing landing(const ScriptCommand& click) const;
    // Whether running the command would end the program ("Nie chce mi się." or
    // closing the start window), judged before it runs.
    bool wouldEndProgram(const ScriptCommand& command) const;
    // Lets the program handle what the last command set in motion.
    void settle();
    // On the window program's own event loop, which handles that by itself,
    // settle() does nothing (it would take the trainee's next input in the
    // middle of a command).
    void setSettling(bool settling) { settling_ = settling; }

  private:
    // A click or rclick command: a press and release where landing() puts it.
    std::optional<Failure> click(const ScriptCommand& click);
    std::optional<Failure> menu(const std::string& name);
    std::optional<Failure> activate(const std::string& name);
    std::optional<Failure> close(const std::string& name);
    std::optional<Failure> expect(const std::string& key, const StateValue& want);
    std::optional<Failure> dump(const std::vector<std::string>& keys);
    std::optional<Failure> shot(const std::string& name, const std::string& file);
    std::optional<Failure> picture(const std::string& key, const std::string& file);
    std::optional<Failure> store(const ScriptCommand& command);

    QWidget* findElement(const std::string& name) const;
    QPoint scriptPoint(QWidget* element, std::int64_t x, std::int64_t y) const;
    // Closes the desk's popup menu if it is open, as a click elsewhere or the
    // focus leaving the program does.
    void closePopup();
    // Makes the shown window `form` the program's active one, as the press on it
    // does before a click lands. Whether it is still shown to take the click: its
    // activation handler may have hidden it or ended the program.
    bool makeActive(FormWindow* form);

    Program& program_;
    DeskState state_;
    std::string scriptName_;
    std::ostream& out_;
    std::ostream& err_;
    int lineNumber_ = 0;
    std::optional<std::int64_t> until_;
    StoreHandler storeHandler_;
    bool operationRun_ = false;  // a store line must come before any operation
    bool storeRun_ = false;
    bool settling_ = true;
};

}  // namespace zormia
