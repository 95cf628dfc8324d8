#pragma once
// Whether what the program's windows receive now is the program's own doing.
//
// Qt hands a window closed by the program itself (QWidget::close() from a
// handler, a dialog rejected by Escape) the same close event as a window closed
// from its title bar. What tells them apart is when it comes: the program's own
// close comes while something else is being delivered, the trainee's click or
// key that led to it, or a command of a replay. The operation gate
// (operation_gate.h) delivers the trainee's input inside a Scope, and so does the
// script runner with its commands; their events pass the gate untouched.

namespace zormia {

class ProgramInput {
  public:
    static bool active() { return depth_ > 0; }

    // What is delivered while it lives is the program's own doing.
    class Scope {
      public:
        Scope() { ++depth_; }
        ~Scope() { --depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Events handled while it lives come from outside again (a script runner
    // letting the event loop run between its commands).
    class Outside {
      public:
        Outside() : saved_(depth_) { depth_ = 0; }
        ~Outside() { depth_ = saved_; }
        Outside(const Outside&) = delete;
        Outside& operator=(const Outside&) = delete;

      private:
        int saved_;
    };

    // An instructor's event of an exercise (app/exercise/) runs: what it delivers
    // is the program's own and no operation of the trainee's; the exercise's
    // `at` line replays it.
    static bool instructor() { return instructor_ > 0; }
    class Instructor {
      public:
        Instructor() { ++instructor_; }
        ~Instructor() { --instructor_; }
        Instructor(const Instructor&) = delete;
        Instructor& operator=(const Instructor&) = delete;
    };

  private:
    static inline int depth_ = 0;
    static inline int instructor_ = 0;
};

}  // namespace zormia
