// A clock's download reads the lost-punch file "Perdidas.txt" once, for its
// capture, and says the lost lines of its serial that no capture takes
// (kept under a line no configured clock has) from that read, whatever the
// file holds; a capture that writes the file reads it again just before
// its rewrite, and nothing else does. A download whose capture read nothing
// reads the file for what it says. The reads are counted by the system's
// notices of the file's closes after reading (inotify), so the program is
// observed as it is.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/configured_clock.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;

// The reads of one file of a folder: each open for reading, once closed.
class LecturasDe {
 public:
  LecturasDe(const std::filesystem::path& carpeta, std::string nombre) : nombre_(std::move(nombre)) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) ::inotify_add_watch(fd_, carpeta.c_str(), IN_CLOSE_NOWRITE);
  }
  ~LecturasDe() {
    if (fd_ >= 0) ::close(fd_);
  }
  LecturasDe(const LecturasDe&) = delete;
  LecturasDe& operator=(const LecturasDe&) = delete;
  bool Vigila() const { return fd_ >= 0; }

  // The reads since the last call (or since it began watching).
  int Nuevas() {
    int n = 0;
    alignas(inotify_event) char b[16384];
    for (ssize_t leidos; (leidos = ::read(fd_, b, sizeof b)) > 0;) {
      for (ssize_t i = 0; i < leidos;) {
        const auto* e = reinterpret_cast<const inotify_event*>(b + i);
        if (e->len > 0 && (e->mask & IN_ISDIR) == 0 && nombre_ == e->name) ++n;
        i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return n;
  }

 private:
  std::string nombre_;
  int fd_ = -1;
};

constexpr const char* kAjena = "07777 13/06/24 08:00   456 20";
// Lines of clock 00123's number under a line no configured clock has.
constexpr const char* kOtraLinea = "IP 0 10.9.9.9:3001";
const std::string kGrupoSinDueno = std::string("*00123\t") + kOtraLinea + "\r\n" +
                                   "01111 13/06/24 07:00   123 20\r\n" + "01112 13/06/24 07:05   123 20\r\n";
constexpr const char* kPropia = "01234 13/06/24 09:00   123 20";

// The notes of lost lines no capture takes: "N|line" each.
std::vector<std::string> SinDueno(const ResultadoEquipo& r) {
  std::vector<std::string> dichas;
  for (const NotaSesion& a : r.avisos)
    if (a.clave == Nota::PerdidasSinDueno) dichas.push_back(a.dato + "|" + a.dato2);
  return dichas;
}

struct Caso {
  const char* nombre;
  std::string perdidas;       // the file's bytes; "-": none, "/": a folder in its place
  int fichadas;               // what the clock holds
  bool archivoFichadas;       // its punch file can be written
  int lecturas;               // of Perdidas.txt, during the download
  std::vector<std::string> dichas;
};

// Clock 00123 alone with its serial: what Perdidas.txt keeps of its number
// under another line may be its own, taken out and back, and is said.
TEST(LecturasDePerdidas, a_download_reads_the_lost_punch_file_once_and_says_from_that_read) {
  const std::string sinDueno = "2|" + std::string(kOtraLinea);
  const std::vector<Caso> casos = {
      {"without groups", std::string(kAjena) + "\r\n", 3, true, 1, {}},
      {"a group of its serial under a line no clock has", std::string(kAjena) + "\r\n" + kGrupoSinDueno, 3, true,
       1, {sinDueno}},
      {"a group of another serial",
       std::string(kAjena) + "\r\n*00456\t" + kOtraLinea + "\r\n07778 13/06/24 08:00   456 20\r\n", 3, true, 1,
       {}},
      // Its own lost line goes back to its punch file: the rewrite that
      // takes it out reads the file just before it.
      {"its own line taken back", std::string(kPropia) + "\r\n" + kGrupoSinDueno, 3, true, 2, {sinDueno}},
      // Its punch file cannot be written: the capture goes to Perdidas.txt,
      // read again just before its rewrite.
      {"its capture kept there", kGrupoSinDueno, 3, false, 2, {sinDueno}},
      {"missing", "-", 3, true, 0, {}},
      {"a folder in its place", "/", 3, true, 0, {}},
      // Nothing to capture: the download reads it for what it says.
      {"a clock holding no punch", std::string(kAjena) + "\r\n" + kGrupoSinDueno, 0, true, 1, {sinDueno}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    std::vector<sim::Fichada> fichadas;
    for (int i = 0; i < c.fichadas; ++i) fichadas.push_back(Fichada(100 + i, 2024, 6, 14, 8, i));
    p.Relojes({Reloj(Modelo::Kora, "00123", fichadas)});
    ASSERT_NE(LeerReloj(p.Registro(1)).linea, kOtraLinea);
    if (c.perdidas == "/") std::filesystem::create_directory(p.ep.entorno.Archivo("Perdidas.txt"));
    else if (c.perdidas != "-") p.ep.Escribir("Perdidas.txt", c.perdidas);
    if (!c.archivoFichadas) std::filesystem::create_directory(p.ep.entorno.Archivo("VORN.TXT"));
    LecturasDe lecturas(p.ep.temporal.Ruta(), "Perdidas.txt");
    ASSERT_TRUE(lecturas.Vigila());

    const ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(r.borrado, c.fichadas > 0);
    EXPECT_EQ(lecturas.Nuevas(), c.lecturas);
    EXPECT_EQ(SinDueno(r), c.dichas);
    // The lines said are still there, under their line.
    if (!c.dichas.empty()) {
      EXPECT_NE(p.ep.Leer("Perdidas.txt").find(kGrupoSinDueno), std::string::npos);
    }
    if (c.fichadas > 0) {
      const std::string dondeEstan = c.archivoFichadas ? p.ep.Leer("VORN.TXT") : p.ep.Leer("Perdidas.txt");
      for (const char* tarjeta : {"00100", "00101", "00102"}) EXPECT_NE(dondeEstan.find(tarjeta), std::string::npos);
    }
    if (c.perdidas.find(kPropia) != std::string::npos) {
      EXPECT_NE(p.ep.Leer("VORN.TXT").find(kPropia), std::string::npos);
      EXPECT_EQ(p.ep.Leer("Perdidas.txt").find(kPropia), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vw
