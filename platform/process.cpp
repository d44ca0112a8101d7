#include "platform/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

extern char** environ;

namespace qv {
namespace {

std::vector<char*> toArgv(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  out.reserve(argv.size() + 1);
  for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// posix_spawn has no portable "change directory" action before glibc 2.29's
// addchdir_np; Debian 12 has it.
int spawnChild(pid_t* pid, const std::vector<std::string>& argv, const std::string& stdoutPath,
               const std::string& workDir, bool detached) {
  posix_spawn_file_actions_t fa;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&fa);
  posix_spawnattr_init(&attr);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&fa, workDir.c_str());
  // The output file is written, never a file a link planted in its place names.
  if (!stdoutPath.empty())
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, stdoutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
  if (detached) {
    posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stdoutPath.empty())
      posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  }
  auto args = toArgv(argv);
  int rc = posix_spawnp(pid, args[0], &fa, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  return rc;
}

}  // namespace

int spawnWait(const std::vector<std::string>& argv, const std::string& stdoutPath,
              const std::string& workDir, const SpawnLimits& limits) {
  if (argv.empty()) return -1;
  pid_t pid = 0;
  // posix_spawn sets no resource limits: the child takes the caller's, which
  // hold the bound only while the child is started.
  struct rlimit before {};
  const bool bounded = limits.maxFileBytes > 0 && ::getrlimit(RLIMIT_FSIZE, &before) == 0;
  if (bounded) {
    struct rlimit bound = before;
    bound.rlim_cur = std::min<rlim_t>(limits.maxFileBytes, before.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &bound);
  }
  const int started = spawnChild(&pid, argv, stdoutPath, workDir, false);
  if (bounded) ::setrlimit(RLIMIT_FSIZE, &before);
  if (started != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool spawnDetached(const std::vector<std::string>& argv, const std::string& workDir) {
  if (argv.empty()) return false;
  // A short-lived intermediate child starts the real one and exits at once, so
  // the real one is adopted by init and never becomes our zombie.
  pid_t mid = ::fork();
  if (mid < 0) return false;
  if (mid == 0) {
    pid_t pid = 0;
    int rc = spawnChild(&pid, argv, {}, workDir, true);
    ::_exit(rc == 0 ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(mid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string executableDir() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace qv
