#pragma once
// The files a punch download keeps beside the punch file: the history file,
// the lost-punch file with its re-queue, the log of rejected lines, the
// out-of-sequence log, the module's memory image; and the two line rules
// every capture goes through (the date check and the joining of split
// cards).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "config/kept_for_clock.h"
#include "platform/date_time.h"
#include "platform/entorno.h"
#include "punches/unerased_record.h"

namespace vw {

inline constexpr std::string_view kArchivoHistorico = "Historic.txt";
inline constexpr std::string_view kArchivoBadRegis = "BadRegis.txt";
inline constexpr std::string_view kArchivoErroresSecuencia = "Errores.dat";
inline constexpr std::string_view kArchivoMemoFich = "MemoFich.dat";
inline constexpr std::string_view kArchivoMemoriax = "Memoriax.txt";

// The history file: "Historic.txt" in the daily-file folder.
std::filesystem::path RutaHistorico(const Entorno& entorno, std::string_view directorioACU);

// Appends lines to the history file (fsync'd), creating its folder when
// missing, and gives it normal (writable) attributes. False when they could
// not all be written.
bool AgregarHistorico(const Entorno& entorno, std::string_view directorioACU,
                      const std::vector<std::string>& lineas);

// The date check: "dd/mm/yy hh:mm" read as day/month/20yy and a time of day.
bool ValidarFyH(std::string_view fechaHora);

// Files the rejected lines of one capture in "BadRegis.txt" under a header
// naming the clock and the moment. Nothing to do without lines.
bool GuardarBadFichadas(const Entorno& entorno, std::string_view serie, const FechaHora& ahora,
                        const std::vector<std::string>& rechazadas);

// Joins the continuation lines (code "26" or "27") of clocks that send a
// long card in two records to the punch line before them.
std::vector<std::string> UnificarFichadas(const std::vector<std::string>& lineas, int digitosTarjeta);

// The clock field of a capture line names this clock: the same number
// (leading zeros and blanks do not count) or the same text.
bool LineaDelReloj(std::string_view linea, std::string_view serie);

// Lines of the clock's serial kept under a line no configured clock has
// (config/kept_for_clock.h): they may be this clock's, or another's of its
// serial (one taken out of the clocks file, one moved), and no capture
// takes them until it can be told whose they are.
struct PerdidasDeOtraLinea {
  std::string linea;  // the line they were kept under
  int lineas = 0;     // of them, those that name the clock's number
  bool operator==(const PerdidasDeOtraLinea&) const = default;
};

// The lost-punch file "Perdidas.txt": the lines of one clock are taken to
// the front of its next capture, and leave the file only once that capture
// is safe. A clock is known by its own serial (behind a module, the one its
// module holds) and, while another configured clock reports that serial,
// by its line too: its lines are then kept under a line "*serial<TAB>line",
// and taken back only by the clock on that line.
struct Perdidas {
  std::vector<std::string> propias;  // this clock's lines, in their order
  // From the same read, what PerdidasSinDueno gives; nothing when the file
  // could not be read (or is not there).
  std::optional<std::vector<PerdidasDeOtraLinea>> sinDueno;
};
Perdidas LeerPerdidas(const Entorno& entorno, const RelojSinBorrar& reloj);
// A digest of a clock's lines there, as LeerPerdidas gives them: what a
// record of the clock's capture keeps of what it put there.
std::string ResumenPerdidas(const std::vector<std::string>& propias);
// The capture reached the punch file: the clock's re-queued lines leave the
// file (atomic rewrite; the file is deleted when nothing stays).
bool QuitarDePerdidas(const Entorno& entorno, const RelojSinBorrar& reloj, const std::vector<std::string>& propias);
// The punch file could not be written: the file becomes the other clocks'
// lines and the whole capture (which holds the re-queued lines), in one
// atomic rewrite. `antes`, when given, is told the clock's lines as the file
// will hold them (as LeerPerdidas will give them) before it is rewritten.
bool GuardarEnPerdidas(const Entorno& entorno, const RelojSinBorrar& reloj, const std::vector<std::string>& propias,
                       const std::vector<std::string>& captura,
                       const std::function<void(const std::vector<std::string>&)>& antes = {});

// The lines of the clock's serial kept under a line no configured clock
// has, by line, read from the file. A clock whose capture read the file
// has them from that read (LeerPerdidas).
std::vector<PerdidasDeOtraLinea> PerdidasSinDueno(const Entorno& entorno, const RelojSinBorrar& reloj);
// The lines kept under a moved clock's old line go to its new one. False
// when the file could not be read or written (it is left as it was).
bool MudarPerdidas(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios);

// The line of "Errores.dat" for a punch out of sequence: its place in the
// read, " : " and the record as the clock sent it (control characters as
// visible escapes).
std::string LineaFueraDeSecuencia(int posicion, std::string_view datos);

}  // namespace vw
