/*
 * Searches the history file for one clock's punches in a time range, gathers them in a recovery
 * file, and in a separate later call passes that file through the punch-file writer. Line times
 * and range limits are brought to the same fixed-width text, so comparing strings compares times.
 * The recovery file is the only link between the two calls and is removed only after a successful
 * write, so a failed one can be tried again.
 */
#include "punches/punch_recovery.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

bool DosDigitos(std::string_view t) {
  return t.size() == 2 && t[0] >= '0' && t[0] <= '9' && t[1] >= '0' && t[1] <= '9';
}

// Lines of a file read block by block, ended by CR LF, LF or CR.
class LectorLineas {
 public:
  explicit LectorLineas(const std::filesystem::path& ruta) : in_(ruta, std::ios::binary) {}
  bool Abierto() const { return in_.is_open(); }
  bool Fallo() const { return in_.bad(); }
  uint64_t Leidos() const { return leidos_; }

  // False means nothing is left, whether by end of file or by a read error, so the caller must ask
  // Fallo afterwards. A last line without a line end is still returned.
  bool Siguiente(std::string& linea) {
    linea.clear();
    for (;;) {
      if (pos_ == buf_.size() && !Llenar()) return !linea.empty();
      const char c = buf_[pos_++];
      ++leidos_;
      // A CR ends the line at once and its LF is skipped on the next call, which works even when
      // the pair is split between two blocks.
      if (saltarLF_) {
        saltarLF_ = false;
        if (c == '\n') continue;
      }
      if (c == '\r' || c == '\n') {
        saltarLF_ = c == '\r';
        return true;
      }
      linea += c;
    }
  }

 private:
  bool Llenar() {
    if (!in_) return false;
    buf_.resize(64 * 1024);
    in_.read(buf_.data(), static_cast<std::streamsize>(buf_.size()));
    // The last block is usually short and sets the end-of-file state, yet its bytes still count;
    // the next call then stops at the stream test.
    buf_.resize(static_cast<size_t>(in_.gcount()));
    pos_ = 0;
    return !buf_.empty();
  }

  std::ifstream in_;
  std::vector<char> buf_;
  size_t pos_ = 0;
  uint64_t leidos_ = 0;
  bool saltarLF_ = false;
};

}  // namespace

// Fields are found by their distance from the first slash. In "05/03/24 14:30 00123" the slash is
// at 3, so d is 1, the day is at 1, the month at 4, the year at 7, the hour at 10, the minute at
// 13 and the clock at 16, giving "202403051430" and "00123".
std::optional<ClaveHistorico> LeerClaveHistorico(std::string_view linea) {
  const int64_t barra = InStr(linea, "/");
  const int64_t d = barra - 2;
  if (barra == 0 || d < 1) return std::nullopt;
  const std::string dia = Mid(linea, d, 2), mes = Mid(linea, d + 3, 2), anio = Mid(linea, d + 6, 2),
                    hora = Mid(linea, d + 9, 2), minuto = Mid(linea, d + 12, 2);
  if (!DosDigitos(dia) || !DosDigitos(mes) || !DosDigitos(anio) || !DosDigitos(hora) || !DosDigitos(minuto))
    return std::nullopt;
  // Two-digit text compares like a number here: "99" becomes 1999, while "00" to "98" become 2000
  // to 2098.
  const std::string siglo = anio > "98" ? "19" : "20";
  return ClaveHistorico{siglo + anio + mes + dia + hora + minuto, Mid(linea, d + 15, 5)};
}

std::string MomentoRango(const FechaHora& f) {
  // The widest unit comes first and each is zero-padded, as in the history keys. Seconds are left
  // out, so the whole final minute belongs to the range.
  return Cero(f.anio, 4) + Cero(f.mes, 2) + Cero(f.dia, 2) + Cero(f.hora, 2) + Cero(f.minuto, 2);
}

std::filesystem::path ArchivoHistorico(const Entorno& entorno, std::string_view directorioACU) {
  return ResolverNombre(entorno.carpeta, std::string(directorioACU) + std::string(kArchivoHistorico));
}

ResultadoRecuperacion RecuperarFichadas(const Entorno& entorno, std::string_view directorioACU,
                                        std::string_view numeroSerie, const FechaHora& desde,
                                        const FechaHora& hasta, const std::function<void(int)>& progreso) {
  ResultadoRecuperacion r;
  const auto historico = ArchivoHistorico(entorno, directorioACU);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(historico, ec)) {
    r.estado = EstadoRecuperacion::SinHistorico;
    return r;
  }
  const uint64_t largo = std::filesystem::file_size(historico, ec);
  LectorLineas lector(historico);
  // Here ec holds the outcome of file_size, whose value is needed for the percentage.
  if (!lector.Abierto() || ec) {
    r.estado = EstadoRecuperacion::ErrorLectura;
    return r;
  }
  const std::string inicio = MomentoRango(desde), fin = MomentoRango(hasta);
  std::vector<std::string> halladas;
  std::string linea;
  int ultimo = -1;
  if (progreso) progreso(ultimo = 0);
  while (lector.Siguiente(linea)) {
    if (progreso && largo > 0) {
      // Capped at 100 in case the file grows while it is being read; the callback runs only when
      // the whole percentage changes.
      const int p = static_cast<int>(std::min<uint64_t>(100, lector.Leidos() * 100 / largo));
      if (p != ultimo) progreso(ultimo = p);
    }
    if (linea.empty()) continue;
    const auto clave = LeerClaveHistorico(linea);
    if (!clave) {
      ++r.ilegibles;
      continue;
    }
    if (clave->momento >= inicio && clave->momento <= fin && MismoReloj(clave->reloj, numeroSerie))
      halladas.push_back(linea);
  }
  // Checked before anything is written, so a search cut short adds none of its matches to the
  // recovery file.
  if (lector.Fallo()) {
    r.estado = EstadoRecuperacion::ErrorLectura;
    return r;
  }
  if (progreso && ultimo != 100) progreso(100);
  if (halladas.empty()) {
    r.estado = EstadoRecuperacion::NingunaEncontrada;
    return r;
  }
  if (!AgregarLineas(entorno.Archivo(kArchivoRecupera), halladas)) {
    r.estado = EstadoRecuperacion::ErrorEscritura;
    return r;
  }
  r.estado = EstadoRecuperacion::Encontradas;
  r.lineas = static_cast<int>(halladas.size());
  return r;
}

Modelo ModeloDeSerie(const ListaFija<500>& modelosPorSerie, std::string_view serie,
                     Modelo ultimoIdentificado) {
  for (const auto& e : modelosPorSerie.Entradas()) {
    // An entry is a five-character serial, "=", and a model name starting at position 7; the size
    // test requires at least one character of name. The first matching entry wins.
    if (e.size() > 6 && Left(e, 5) == serie && e[5] == '=') return ModeloDeNombre(Mid(e, 7));
  }
  return ultimoIdentificado;
}

ResultadoGuardadoRecuperadas GuardarRecuperadas(ContextoEscritor& contexto, std::string archivoRegistraciones,
                                                Modelo modelo) {
  ResultadoGuardadoRecuperadas g;
  const auto recupera = contexto.entorno.Archivo(kArchivoRecupera);
  std::error_code ec;
  if (!std::filesystem::exists(recupera, ec)) {
    // With no recovery file there is nothing to do, which counts as success and is flagged apart.
    g.ok = true;
    g.nadaQueGuardar = true;
    return g;
  }
  const ResultadoEscritura r =
      Pasar_A_Archivo_De_Proceso(contexto, kArchivoRecupera, archivoRegistraciones, modelo, "", "");
  g.archivo = archivoRegistraciones;
  g.lineasEscritas = r.lineasEscritas;
  if (!r.ok) {
    g.motivo = r.detalle;
    return g;
  }
  std::filesystem::remove(recupera, ec);
  g.ok = true;
  return g;
}

}  // namespace vw
