#pragma once

#include <stdexcept>
#include <string>

// The exception classes of the run-time library. Every failure of the program
// is one of them; each carries a message text, which is all a handler uses.
// They form one small hierarchy, so they live together in one header.
//
//   Exception
//   ├── EAbort              the silent exception, never shown
//   ├── EConvertError       a text that is no number
//   ├── EExternal
//   │   └── EMathError      floating-point faults
//   │       ├── EInvalidOp
//   │       ├── EZeroDivide
//   │       └── EOverflow
//   ├── EResNotFound        a resource that cannot be found
//   └── EInvalidOperation   an operation a control cannot perform

namespace rtl {

class Exception : public std::exception {
public:
    // Takes the message as UTF-8 text; it is kept unchanged, however long.
    explicit Exception(std::string message) : message_(std::move(message)) {}

    // The message exactly as given to the constructor.
    [[nodiscard]] const std::string& Message() const noexcept { return message_; }

    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EAbort : public Exception {
public:
    using Exception::Exception;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
public:
    // The fault of an undefined floating-point result such as 0/0.
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    // The fault of a non-zero number divided by zero.
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    // The fault of a result too large for its type.
    EOverflow() : EMathError("Floating point overflow") {}
};

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// What CurrentExceptionText gives for an exception that is no Exception.
enum class ForeignExceptionText {
    kEmpty,      // "": the window's handlers show it as an Exception with an empty message
    kDescribed,  // a std::exception's what(), "unknown exception" for anything else
};

// Within a catch handler: the message of the exception being handled,
// without the error box's "." (ErrorBoxText adds it). An Exception, of any
// class, gives its Message() unchanged; any other exception what `foreign`
// says. Raises nothing but std::bad_alloc; outside a handler the program
// terminates.
[[nodiscard]] std::string CurrentExceptionText(ForeignExceptionText foreign);

// The text of the standard error box for a message: the message itself, with
// one "." appended when it is not empty and its last byte compares greater
// than "." (code 46) as an unsigned byte. So "abc" becomes "abc.", while "",
// "done." and "what?" stay as they are; a message ending in a multi-byte
// UTF-8 character gets the ".", as its bytes all lie above 0x7F.
[[nodiscard]] std::string ErrorBoxText(const std::string& message);

}  // namespace rtl
