#pragma once
// What the desktop does in place of the phone's services is printed on stdout, one line each.
namespace host {

void say(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace host
