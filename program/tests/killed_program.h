#pragma once
// The program run in a process of its own that a test kills midway: this
// test program again, started afresh and running only a child test that
// runs the program on the folder it is given. A child forked from the test
// would inherit the simulator's threads and Qt's state, and a lock one of
// them held at the fork would stop it for good.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vw::prueba {

// The environment variable that makes a child test run: the program folder
// it works on. Unset, a child test does nothing.
inline constexpr const char* kCarpetaDelHijo = "VORNWIN_PRUEBA_CARPETA_HIJO";

// The folder a child test is given; none when it runs as a test of its own.
inline const char* CarpetaDelHijo() { return std::getenv(kCarpetaDelHijo); }

// This test program again, in a new process, running only the child test
// `prueba` ("Suite.name") on `carpeta` (its stray temporary folder in
// `tmp`), with the variables `mas` ("NAME=value") added to its
// environment. Everything it needs is made before the fork: between the
// fork and the exec the child calls nothing that may take a lock.
inline pid_t ArrancarHijo(const std::string& prueba, const std::filesystem::path& carpeta,
                          const std::filesystem::path& tmp, const std::vector<std::string>& mas = {}) {
  std::vector<std::string> textos{std::string(kCarpetaDelHijo) + "=" + carpeta.string(), "TMPDIR=" + tmp.string()};
  textos.insert(textos.end(), mas.begin(), mas.end());
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string_view t(*v);
    const bool dada = std::any_of(textos.begin(), textos.end(), [&](const std::string& x) {
      return t.substr(0, t.find('=') + 1) == std::string_view(x).substr(0, x.find('=') + 1);
    });
    if (!dada) textos.emplace_back(t);
  }
  std::vector<char*> envp;
  for (std::string& t : textos) envp.push_back(t.data());
  envp.push_back(nullptr);
  std::string ejecutable = "/proc/self/exe";
  std::string filtro = "--gtest_filter=" + prueba;
  char* argv[] = {ejecutable.data(), filtro.data(), nullptr};
  std::fflush(nullptr);
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::execve(argv[0], argv, envp.data());
    ::_exit(127);
  }
  return hijo;
}

// Runs the child test `prueba` on `carpeta` (its temporary files in a
// folder "tmp" there), its process id in `programa` for whatever kills it,
// and waits for it: true when it was killed (SIGKILL). `mas` as above: a
// library that kills the program at a chosen rename of a file
// (tools/killsuite/stop_at_rename.cpp) stops it between two writes.
inline bool HijoMatado(const std::string& prueba, const std::filesystem::path& carpeta,
                       std::atomic<pid_t>& programa, const std::vector<std::string>& mas = {}) {
  const std::filesystem::path tmp = carpeta / "tmp";
  std::filesystem::create_directory(tmp);
  const pid_t hijo = ArrancarHijo(prueba, carpeta, tmp, mas);
  if (hijo <= 0) return false;
  programa = hijo;
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

}  // namespace vw::prueba
