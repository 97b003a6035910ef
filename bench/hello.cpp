// The floor for start-up time and resident size: a C++ program that writes one line and exits.
#include <cstdio>

int main() { return std::puts("hello") < 0; }
