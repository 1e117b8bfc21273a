/*
 * Turns event records into the texts an editor row shows, and the operator's choices back into
 * records. Both ways go through the same text table: a catalogue entry names a display slot and a
 * template slot, and records with an option code are matched to, or built from, the template's
 * characters 2 and 7-8. FilaDeRegistro keeps the raw record beside its decoded texts, and
 * GrabarArchivoEventos writes that record, not the texts. The functions that build a record return
 * a new one, which FilaDeRegistro must decode again to refresh the row.
 */
#include "lists/events_file.h"

#include <system_error>

#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

// An index here is the position TextoCatalogoEvento and RegistroConEntrada take, so moving an
// entry changes what a picked position means. Fewer initialisers than the declared count would
// compile and leave zeroed entries at the end.
constexpr std::array<EntradaCatalogoEvento, kCantidadCatalogoEventos> kCatalogo{{
    {true, 737, 0},    {false, 708, 739}, {false, 709, 741}, {false, 710, 743}, {false, 712, 745},
    {true, 746, 0},    {false, 719, 748}, {false, 718, 750}, {false, 721, 752}, {false, 720, 754},
    {true, 755, 0},    {false, 723, 757}, {false, 724, 759}, {false, 722, 761}, {false, 727, 763},
    {false, 729, 765}, {false, 725, 767}, {true, 768, 0},    {false, 714, 770}, {false, 713, 772},
    {false, 717, 774}, {false, 715, 776}, {true, 777, 0},    {false, 731, 779}, {false, 730, 781},
    {false, 733, 783}, {false, 732, 785}, {true, 786, 0},    {false, 735, 788}, {false, 736, 790},
    {false, 734, 792},
}};

constexpr std::array<DiaEvento, kCantidadDiasEvento> kDias{{
    {'8', 699}, {'7', 700}, {'0', 707}, {'1', 706}, {'2', 705}, {'3', 704}, {'4', 703}, {'5', 702}, {'6', 701},
}};

// The display text of a letter that is not a bell, with the option code of
// characters 7-8: the catalogue entry whose template has both.
std::optional<int> EntradaDeCodigo(char letra, std::string_view codigo, const TablaTextos& textos) {
  for (const auto& e : kCatalogo) {
    if (e.encabezado) continue;
    const std::string& p = textos[e.slotPlantilla];
    // The length test must come first, since the index and substr rely on it. Letter M with code
    // "02" matches a template such as "sMhhhh02".
    if (p.size() == 8 && p[1] == letra && std::string_view(p).substr(6, 2) == codigo) return e.slotTexto;
  }
  return std::nullopt;
}

bool LetraConOpcion(char c) { return c == 'L' || c == 'M' || c == 'S' || c == 'R' || c == 'H'; }

}  // namespace

const std::array<EntradaCatalogoEvento, kCantidadCatalogoEventos>& CatalogoEventos() { return kCatalogo; }

std::string TextoCatalogoEvento(int posicion, const TablaTextos& textos) {
  if (posicion < 0 || posicion >= kCantidadCatalogoEventos) return "";
  const auto& e = kCatalogo[static_cast<size_t>(posicion)];
  return e.encabezado ? textos[e.slotTexto] : "      " + textos[e.slotTexto];
}

const std::array<DiaEvento, kCantidadDiasEvento>& DiasEvento() { return kDias; }

std::optional<char> CodigoDeDia(std::string_view texto, const TablaTextos& textos) {
  for (const auto& d : kDias)
    if (textos[d.slot] == texto) return d.codigo;
  return std::nullopt;
}

TextosEvento DecodificarEvento(std::string_view registro, const TablaTextos& textos) {
  TextosEvento t;
  const std::string dia = Mid(registro, 1, 1);
  // A day code missing from kDias stays on show as its raw character.
  t.dia = dia;
  for (const auto& d : kDias)
    if (!dia.empty() && d.codigo == dia[0]) t.dia = textos[d.slot];
  t.hora = Mid(registro, 3, 2) + ":" + Mid(registro, 5, 2);
  const std::string letra = Mid(registro, 2, 1);
  const std::string codigo = Mid(registro, 7, 2);
  if (letra.empty()) return t;
  const char l = letra[0];
  if (l >= 'A' && l <= 'D') {
    // These repeat the display slots of catalogue positions 1 to 4, so both lists must change
    // together. The slots are not consecutive: letter D gives index 3, slot 712.
    static constexpr int kTimbres[4] = {708, 709, 710, 712};
    t.evento = textos[kTimbres[l - 'A']];
    t.duracion = codigo;
  } else if (LetraConOpcion(l)) {
    const auto slot = EntradaDeCodigo(l, codigo, textos);
    // An unknown option code shows the bare letter and leaves the duration empty, so FilaCompleta
    // can still accept the row and saving keeps its record.
    t.evento = slot ? textos[*slot] : letra;
  } else {
    t.evento = letra;
    t.duracion = codigo;
  }
  return t;
}

bool EsRegistroTimbre(std::string_view registro) {
  return registro.size() >= 2 && registro[1] >= 'A' && registro[1] <= 'D';
}

std::string RegistroConEntrada(std::string_view actual, int posicion, const TablaTextos& textos) {
  if (posicion < 0 || posicion >= kCantidadCatalogoEventos) return std::string(actual);
  const auto& e = kCatalogo[static_cast<size_t>(posicion)];
  if (e.encabezado) return std::string(actual);
  const std::string& plantilla = textos[e.slotPlantilla];
  if (actual.empty()) return plantilla;
  const std::string letra = Mid(plantilla, 2, 1);
  // The picked entry's letter decides here, not the row's former one. For "1B073010", another bell
  // changes character 2 alone, while a template ending in "02" gives "1", its letter, "0730" and
  // "02".
  if (EsRegistroTimbre(plantilla)) return Mid(actual, 1, 1) + letra + Mid(actual, 3);
  return Mid(actual, 1, 1) + letra + Mid(actual, 3, 4) + Mid(plantilla, 7, 2);
}

namespace {

// The record with characters from `inicio` (1-based) replaced by `pieza`,
// padding a short record with blanks first.
std::string Poner(std::string_view actual, size_t inicio, std::string_view pieza) {
  std::string r(actual);
  // The record must reach the end of the piece: "0730" put at 3 in "1A" needs 2 + 4 = 6 characters
  // and gives "1A0730". Without the padding, replace throws when the start lies past the end.
  if (r.size() < inicio - 1 + pieza.size()) r.resize(inicio - 1 + pieza.size(), ' ');
  r.replace(inicio - 1, pieza.size(), pieza);
  return r;
}

}  // namespace

std::string RegistroConDia(std::string_view actual, char codigo) {
  return Poner(actual, 1, std::string(1, codigo));
}

std::string RegistroConHora(std::string_view actual, std::string_view hora) {
  return Poner(actual, 3, Left(hora, 2) + Right(hora, 2));
}

bool HoraEventoValida(std::string_view hora) {
  if (hora.size() != 5 || hora[2] != ':' || !SonDigitos(hora.substr(0, 2)) || !SonDigitos(hora.substr(3, 2)))
    return false;
  return Val(hora.substr(0, 2)) <= 23 && Val(hora.substr(3, 2)) <= 59;
}

std::string RegistroConDuracion(std::string_view actual, std::string_view duracion) {
  // The zeros fill out a short duration: "7" becomes "07".
  return Poner(actual, 7, Right("00" + std::string(duracion), 2));
}

std::string DuracionTimbre(std::string_view escrito) {
  const std::string t = Trim(escrito);
  if (t.empty()) return "10";
  const double v = Val(t);
  if (v > 255) return "FF";
  // The tests run from the top down, so this range must be caught before the cap of 45: 250 gives
  // "FA", 100 gives "45" and 7 gives "07". EscrituraEventoNw sends a code beginning with F
  // unchanged and doubles the others.
  if (v > 239) return Hex(static_cast<int64_t>(v));
  if (v < 3) return "03";
  if (v > 45) return "45";
  return Right("00" + std::to_string(static_cast<int64_t>(v)), 2);
}

FilaEvento FilaDeRegistro(std::string_view registro, const TablaTextos& textos) {
  const TextosEvento t = DecodificarEvento(registro, textos);
  return {t.evento, t.dia, t.hora, t.duracion, std::string(registro)};
}

bool FilaCompleta(const FilaEvento& f) {
  if (f.evento.empty() || f.dia.empty() || f.hora.empty() || f.registro.empty()) return false;
  return EsRegistroTimbre(f.registro) ? !f.duracion.empty() : f.duracion.empty();
}

DefectoLinea DefectoLineaEvento(std::string_view linea) {
  if (LlevaCaracterDeControl(linea)) return DefectoLinea::CaracterDeControl;
  // Characters 7-8 may be absent, but six are needed for the two substr calls below: "1A0730"
  // passes, "1A2460" is an impossible time.
  if (linea.size() < 6 || linea.size() > 8) return DefectoLinea::NoEsEvento;
  return HoraPosible(linea.substr(2, 2), linea.substr(4, 2)) ? DefectoLinea::Ninguno : DefectoLinea::HoraImposible;
}

std::optional<std::vector<std::string>> LeerArchivoEventos(const std::filesystem::path& archivo) {
  auto lineas = LeerLineas(archivo);
  if (!lineas) return std::nullopt;
  std::vector<std::string> registros;
  for (auto& l : *lineas) {
    // Skipped before the count is checked, so short lines use up none of the 64 places.
    if (l.size() < 2) continue;
    if (static_cast<int>(registros.size()) >= kMaximoEventos) break;
    registros.push_back(std::move(l));
  }
  return registros;
}

// Incomplete rows are dropped without a sign to the caller; the result tells only whether the file
// was replaced.
bool GrabarArchivoEventos(const std::filesystem::path& archivo, const std::vector<FilaEvento>& filas) {
  std::vector<std::string> lineas;
  for (const auto& f : filas)
    if (FilaCompleta(f)) lineas.push_back(f.registro);
  return ReemplazarArchivo(archivo, UnirLineas(lineas));
}

void BorrarArchivoEventos(const std::filesystem::path& archivo) {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing, and the failure is ignored.
  std::filesystem::remove(archivo, ec);
}

}  // namespace vw
