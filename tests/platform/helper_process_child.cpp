#include "platform/helper_process.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// A helper for the tests of runHelper: its first argument after the leash says how it behaves.
namespace {

[[noreturn]] void sleepForever() {
    for (;;)
        ::pause();
}

// An answer made by hand, as a helper led astray might write it: a tag, a length, and bytes.
std::string answer(char tag, std::uint64_t length, std::string_view bytes) {
    std::string out(1, tag);
    out.append(reinterpret_cast<const char*>(&length), sizeof length);
    out += bytes;
    return out;
}

const std::map<std::string_view, std::string> kDamagedAnswers = {
    {"nothing", ""},
    {"head cut short", std::string("R\x03\0\0", 4)},
    {"result cut short", answer('R', 100, "abc")},
    {"bytes to spare", answer('R', 2, "abc")},
    {"unknown tag", answer('Z', 3, "abc")},
    {"out of memory with text", answer('M', 3, "abc")},
    {"longer than allowed", answer('R', 5000, std::string(5000, 'x'))},
};

std::string behave(std::string_view input, const std::vector<std::string>& arguments) {
    const std::string& mode = arguments.at(0);
    if (mode == "echo")
        return std::string(input);
    if (mode == "arguments") {
        std::string joined;
        for (std::size_t i = 1; i < arguments.size(); ++i)
            joined += arguments[i] + ";";
        return joined;
    }
    if (mode == "print then answer") {
        // A library printing on standard output must not garble the answer.
        std::printf("noise from a library\n");
        std::fflush(stdout);
        return "answer";
    }
    if (mode == "throw")
        throw std::runtime_error("zip error:\ncut short");
    if (mode == "abort")
        std::abort();
    if (mode == "exit 3")
        std::_Exit(3);
    if (mode == "allocate") {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (;;) // each block written, so that no page stays merely promised
            blocks.emplace_back(new char[1 << 20]).get()[0] = 1;
    }
    if (mode == "spin") {
        volatile std::uint64_t spin = 0;
        for (;;) {
            const std::uint64_t next = spin + 1;
            spin = next;
        }
    }
    if (mode == "sleep")
        sleepForever();
    if (mode == "write pid then sleep") {
        { std::ofstream(arguments.at(1) + ".part") << ::getpid(); }
        std::rename((arguments.at(1) + ".part").c_str(), arguments.at(1).c_str());
        sleepForever();
    }
    throw std::invalid_argument("unknown mode " + mode);
}

} // namespace

int main(int argc, char** argv) {
    // An answer damaged on purpose goes straight to the pipe, round the helper's own framing.
    if (argc > 4) {
        const auto damaged = kDamagedAnswers.find(argv[4]);
        if (damaged != kDamagedAnswers.end())
            return ::write(STDOUT_FILENO, damaged->second.data(), damaged->second.size()) ==
                           static_cast<ssize_t>(damaged->second.size())
                       ? 0
                       : 1;
    }
    return quarvex::serveAsHelper(argc, argv, behave);
}
