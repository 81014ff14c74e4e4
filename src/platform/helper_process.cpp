#include "platform/helper_process.h"

#include "platform/errors.h"
#include "platform/file_descriptor.h"
#include "platform/printable_text.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <new>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

// A sanitizer reserves terabytes of address space for its shadow memory: a limit on the address space
// would fail its first allocation. Its builds leave memory unbounded; the other limits still hold.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUARVEX_SHADOW_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUARVEX_SHADOW_MEMORY 1
#endif
#endif

namespace quarvex {

namespace {

using Clock = std::chrono::steady_clock;

// How often the parent looks at the clock and at a request to stop while the helper works.
constexpr std::chrono::milliseconds kWatchInterval{50};

// The answer is one tag, the length of what follows as 8 bytes in the machine's order, and that many bytes:
// 'R' and the result, 'M' when memory ran out, or 'E' and the exception's text.
constexpr char kResult = 'R';
constexpr char kOutOfMemory = 'M';
constexpr char kThrew = 'E';
constexpr std::size_t kAnswerHead = 1 + sizeof(std::uint64_t);

// An exception's text the parent passes on, in characters: enough for any message a library writes.
constexpr std::size_t kThrownTextLimit = 1000;

// The leash, as the first arguments after the program's name.
constexpr std::string_view kParentArgument = "--parent=";
constexpr std::string_view kMemoryArgument = "--memory=";
constexpr std::string_view kProcessorArgument = "--processor-seconds=";
constexpr int kLeashArguments = 3;

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Exception cannotStart(const std::string& program, const char* what, int error) {
    return Exception("Cannot start the helper program \"" + program + "\": " + what + " (" + std::strerror(error) +
                     ")");
}

// posix_spawn's two descriptions, released however the start ends.
class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
public:
    SpawnAttributes() { ::posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// The input in a file of memory only, so that the helper reads it at its own pace, maps it rather than
// copying it, and the parent never blocks writing to it.
FileDescriptor inputFile(const std::string& program, std::string_view input) {
    FileDescriptor file(::memfd_create("quarvex-helper-input", MFD_CLOEXEC));
    if (!file.valid())
        throw cannotStart(program, "no room for its input", errno);
    if (!writeAll(file.get(), input) || ::lseek(file.get(), 0, SEEK_SET) != 0)
        throw cannotStart(program, "no room for its input", errno);
    return file;
}

pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, const HelperLimits& limits,
            int input, int answer) {
    SpawnActions actions;
    // The helper sees its input, its answer's pipe and the console's standard error, nothing else the
    // program holds open.
    if (::posix_spawn_file_actions_adddup2(actions.get(), input, STDIN_FILENO) != 0 ||
        ::posix_spawn_file_actions_adddup2(actions.get(), answer, STDOUT_FILENO) != 0 ||
        ::posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1) != 0)
        throw cannotStart(program, "cannot hand it its files", errno);
    // A signal the program ignores or blocks (a broken pipe, while it writes to one) would stay so in the
    // helper: it starts with every signal it is told of by default.
    SpawnAttributes attributes;
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGXCPU, SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&defaults, signal);
    ::posix_spawnattr_setsigmask(attributes.get(), &none);
    ::posix_spawnattr_setsigdefault(attributes.get(), &defaults);
    ::posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> texts{program, std::string(kParentArgument) + std::to_string(::getpid()),
                                   std::string(kMemoryArgument) + std::to_string(limits.memoryBytes),
                                   std::string(kProcessorArgument) + std::to_string(limits.processorTime.count())};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, program.c_str(), actions.get(), attributes.get(), argv.data(), environ);
    if (error != 0)
        throw cannotStart(program, "it did not run", error);
    return child;
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status))
        return strsignal(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

std::chrono::microseconds processorTimeOf(const rusage& usage) {
    const auto of = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

// The answer of a helper that exited as if it had sent one, checked byte for byte before it is believed.
HelperOutcome readAnswer(std::string& answer) {
    HelperOutcome outcome;
    outcome.end = HelperEnd::Damaged;
    if (answer.size() < kAnswerHead) {
        outcome.failure = "came back cut short";
        return outcome;
    }
    char head[kAnswerHead];
    answer.copy(head, kAnswerHead);
    std::uint64_t length = 0;
    std::memcpy(&length, head + 1, sizeof length);
    const std::uint64_t sent = answer.size() - kAnswerHead;
    if (length != sent) {
        outcome.failure = length > sent ? "came back cut short" : "came back with bytes to spare";
        return outcome;
    }
    const char tag = head[0];
    answer.erase(0, kAnswerHead);
    if (tag == kResult) {
        outcome.end = HelperEnd::Returned;
        outcome.output = std::move(answer);
    } else if (tag == kOutOfMemory && answer.empty()) {
        outcome.end = HelperEnd::OutOfMemory;
    } else if (tag == kThrew) {
        outcome.end = HelperEnd::Threw;
        outcome.failure = printableText(answer, kThrownTextLimit);
    } else {
        outcome.failure = "came back garbled";
    }
    return outcome;
}

// The leash runHelper put in the arguments; nothing when they are not as it writes them.
struct Leash {
    pid_t parent = 0;
    std::uint64_t memoryBytes = 0;
    std::uint64_t processorSeconds = 0;
};

template <typename Number> bool numberAfter(std::string_view argument, std::string_view name, Number& number) {
    if (!argument.starts_with(name))
        return false;
    argument.remove_prefix(name.size());
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
    return error == std::errc() && end == argument.data() + argument.size();
}

std::optional<Leash> leashOf(int argc, char** argv) {
    Leash leash;
    if (argc <= kLeashArguments || !numberAfter(argv[1], kParentArgument, leash.parent) ||
        !numberAfter(argv[2], kMemoryArgument, leash.memoryBytes) ||
        !numberAfter(argv[3], kProcessorArgument, leash.processorSeconds))
        return std::nullopt;
    return leash;
}

#ifndef QUARVEX_SHADOW_MEMORY
// The address space the process holds now, in bytes; 0 when it cannot be told.
std::uint64_t addressSpaceInUse() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    return read ? pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}
#endif

void putOnLeash(const Leash& leash) {
    if (leash.processorSeconds > 0) {
        // SIGXCPU at the soft limit; should the helper catch it, SIGKILL a second later.
        const auto seconds = static_cast<rlim_t>(leash.processorSeconds);
        const rlimit cpu{seconds, seconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
    }
#ifndef QUARVEX_SHADOW_MEMORY
    if (leash.memoryBytes > 0) {
        const rlim_t most = addressSpaceInUse() + leash.memoryBytes;
        const rlimit memory{most, most};
        ::setrlimit(RLIMIT_AS, &memory);
    }
#endif
}

// Standard input, mapped when it is a file, as runHelper gives it; read whole otherwise.
class Input {
public:
    Input() {
        struct stat status {};
        if (::fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
            void* mapped =
                ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, STDIN_FILENO, 0);
            if (mapped != MAP_FAILED) {
                mapped_ = {static_cast<const char*>(mapped), static_cast<std::size_t>(status.st_size)};
                return;
            }
        }
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            read_.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ~Input() {
        if (!mapped_.empty())
            ::munmap(const_cast<char*>(mapped_.data()), mapped_.size());
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    std::string_view bytes() const { return mapped_.empty() ? std::string_view(read_) : mapped_; }

private:
    std::string_view mapped_;
    std::string read_;
};

bool sendAnswer(int fd, char tag, std::string_view payload) {
    char head[kAnswerHead];
    head[0] = tag;
    const std::uint64_t length = payload.size();
    std::memcpy(head + 1, &length, sizeof length);
    return writeAll(fd, std::string_view(head, sizeof head)) && writeAll(fd, payload);
}

} // namespace

HelperOutcome runHelper(const std::string& program, const std::vector<std::string>& arguments, std::string_view input,
                        const HelperLimits& limits, std::stop_token stop) {
    const FileDescriptor inputEnd = inputFile(program, input);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw cannotStart(program, "no pipe for its answer", errno);
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    const pid_t child = spawn(program, arguments, limits, inputEnd.get(), writeEnd.get());
    writeEnd.reset(-1);

    const bool timed = limits.wallTime.count() > 0;
    const Clock::time_point deadline = Clock::now() + limits.wallTime;
    const std::uint64_t mostAnswer =
        limits.answerBytes > 0 ? limits.answerBytes + kAnswerHead : std::numeric_limits<std::uint64_t>::max();
    std::optional<HelperEnd> killed;
    std::string answer;
    char buffer[65536];
    while (!killed) {
        if (stop.stop_requested())
            killed = HelperEnd::Stopped;
        else if (timed && Clock::now() >= deadline)
            killed = HelperEnd::TimedOut;
        else if (answer.size() > mostAnswer)
            killed = HelperEnd::Damaged;
        if (killed) {
            ::kill(child, SIGKILL);
            break;
        }
        pollfd watched{readEnd.get(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(kWatchInterval.count()));
        if (ready < 0 && errno != EINTR) {
            const int error = errno;
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            throw Exception("Cannot watch the helper program \"" + program + "\": " + std::strerror(error));
        }
        if (ready <= 0)
            continue;
        const ssize_t got = ::read(readEnd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }

    // A helper may have sent too much in its last bytes, just before it ended.
    if (!killed && answer.size() > mostAnswer)
        killed = HelperEnd::Damaged;
    if (killed) {
        HelperOutcome outcome;
        outcome.end = *killed;
        if (*killed == HelperEnd::Damaged)
            outcome.failure = "came back longer than the " + std::to_string(limits.answerBytes) + " bytes it may send";
        return outcome;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // SIGXCPU at the soft limit, or SIGKILL at the hard one a second later when the helper ignored it.
        const bool outOfTime = limits.processorTime.count() > 0 && WIFSIGNALED(status) &&
                               (WTERMSIG(status) == SIGXCPU ||
                                (WTERMSIG(status) == SIGKILL && processorTimeOf(usage) >= limits.processorTime));
        HelperOutcome outcome;
        outcome.end = outOfTime ? HelperEnd::OutOfTime : HelperEnd::Crashed;
        outcome.failure = howItEnded(status);
        return outcome;
    }
    return readAnswer(answer);
}

int serveAsHelper(
    int argc, char** argv,
    const std::function<std::string(std::string_view input, const std::vector<std::string>& arguments)>& work) {
    // The helper dies with the thread that started it: a program killed while it works leaves no helper
    // behind. Should the parent have died before this line, the helper is already orphaned and leaves.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const std::optional<Leash> leash = leashOf(argc, argv);
    if (!leash) {
        std::fprintf(stderr, "%s: this helper is started by quarvex, not by hand\n", argv[0]);
        return 2;
    }
    if (::getppid() != leash->parent)
        return 1;
    // The answer goes out on a descriptor of its own; standard output leads nowhere.
    const FileDescriptor answer(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    const FileDescriptor nowhere(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (!answer.valid() || !nowhere.valid() || ::dup2(nowhere.get(), STDOUT_FILENO) < 0)
        return 1;
    const Input input;
    putOnLeash(*leash);
    const std::vector<std::string> arguments(argv + 1 + kLeashArguments, argv + argc);
    try {
        const std::string result = work(input.bytes(), arguments);
        return sendAnswer(answer.get(), kResult, result) ? 0 : 1;
    } catch (const std::bad_alloc&) {
        return sendAnswer(answer.get(), kOutOfMemory, {}) ? 0 : 1;
    } catch (const std::exception& error) {
        return sendAnswer(answer.get(), kThrew, error.what()) ? 0 : 1;
    } catch (...) {
        return sendAnswer(answer.get(), kThrew, "an unknown exception") ? 0 : 1;
    }
}

} // namespace quarvex
