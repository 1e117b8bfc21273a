// A copy of the program stopped while it saved a clock's record of punches
// saved and not erased, between creating the temporary file and renaming
// it, leaves that file in SinBorrar (or beside the list SinBorrar.idx) for
// good; so does one stopped while it rewrote the lost-punch file
// Perdidas.txt or the capture file RelojTmp.txt. The next start of the
// program removes them; a temporary file of a copy that still runs, and
// the files themselves, stay.
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "program/tests/real_program_fixture.h"

namespace vw::prueba {
namespace {

// The id of a process that ran and is gone.
pid_t ProcesoTerminado() {
  pid_t pid = 0;
  char programa[] = "/bin/true";
  char* argumentos[] = {programa, nullptr};
  if (::posix_spawn(&pid, programa, nullptr, nullptr, argumentos, nullptr) != 0) return 0;
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(ProgramaInicia, removes_the_temporary_files_a_stopped_copy_left) {
  const pid_t detenido = ProcesoTerminado();
  ASSERT_GT(detenido, 0);
  const std::string suyo = "." + std::to_string(detenido) + "-12345-678";

  ProgramaReal p;
  p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
  std::filesystem::create_directory(p.entorno.Archivo("SinBorrar"));
  const std::vector<std::string> quedan = {"SinBorrar/00123.dat", "Perdidas.txt",
                                           // process 1 runs: a copy in the middle of a write
                                           "SinBorrar/.00124.dat.1-5-6", ".Perdidas.txt.1-5-6"};
  const std::vector<std::string> van = {"SinBorrar/.00123.dat" + suyo, "SinBorrar/.00124.dat" + suyo,
                                        ".SinBorrar.idx" + suyo, ".Perdidas.txt" + suyo, ".RelojTmp.txt" + suyo};
  for (const auto* nombres : {&quedan, &van})
    for (const std::string& n : *nombres) p.Escribir(n, "lo que hubiera\r\n");

  ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  for (const std::string& n : quedan) EXPECT_TRUE(std::filesystem::exists(p.entorno.Archivo(n))) << n;
  for (const std::string& n : van) EXPECT_FALSE(std::filesystem::exists(p.entorno.Archivo(n))) << n;
  const std::string trace = p.Leer("Trace.Txt");
  EXPECT_NE(trace.find("Se quitaron 3 archivos temporales del registro"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Se quitaron 2 archivos temporales de Perdidas.txt o RelojTmp.txt"), std::string::npos)
      << trace;
}

}  // namespace
}  // namespace vw::prueba
