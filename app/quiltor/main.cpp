#include <cstdio>

int main(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    std::printf("quiltor %s\n", QUILTOR_VERSION);
    return 0;
}
