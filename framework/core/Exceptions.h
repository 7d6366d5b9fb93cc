/*
 * Defines one base exception that carries a message and an error number, and a macro that stamps
 * out its named kinds. A handler can catch RuntimeException by reference and still learn the real
 * kind from the virtual TypeName.
 */
#pragma once
#include <exception>

#include "framework/core/Types.h"

// The framework's exceptions. They never unwind through Qt: every event, paint and menu
// dispatch catches them and hands them to the unhandled-exception handling.
class RuntimeException : public std::exception {
 public:
  explicit RuntimeException(String message = {}, Integer errorNumber = 0)
      : message_(std::move(message)), errorNumber_(errorNumber) {}
  const String& Message() const { return message_; }
  Integer ErrorNumber() const { return errorNumber_; }
  // The pointer leads into message_, so it is valid only while this exception object lives.
  const char* what() const noexcept override { return message_.c_str(); }
  virtual String TypeName() const { return "RuntimeException"; }

 private:
  String message_;
  Integer errorNumber_;
};

// Each kind inherits the base's constructors and adds no state; #Name turns the class name into
// the text of TypeName, so the two can't drift apart.
#define FW_DECLARE_EXCEPTION(Name)                              \
  class Name : public RuntimeException {                        \
   public:                                                      \
    using RuntimeException::RuntimeException;                   \
    String TypeName() const override { return #Name; }          \
  }

FW_DECLARE_EXCEPTION(NilObjectException);
FW_DECLARE_EXCEPTION(IOException);
FW_DECLARE_EXCEPTION(UnsupportedFormatException);
FW_DECLARE_EXCEPTION(OutOfMemoryException);
FW_DECLARE_EXCEPTION(InvalidArgumentException);
FW_DECLARE_EXCEPTION(OutOfBoundsException);

#undef FW_DECLARE_EXCEPTION
