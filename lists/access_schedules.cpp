/*
 * Converts access schedules and card assignments between their text files and the tables in
 * memory, and turns a typed day into the fixed columns the files use. Both formats go by position:
 * a schedule is a block of eight lines, an assignment a line of fixed columns, so the writers must
 * keep the layout the readers count on. Line readers record a defect instead of stopping, and
 * LeerHorXCard later skips the defective lines. NormalizarHorarioDia yields the same six-column
 * step between marks that LeerDiaHorario reads.
 */
#include "lists/access_schedules.h"

#include "lists/card_value.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

// Drops inner blanks as well as outer ones: "1 2" becomes "12".
std::string SinBlancos(std::string_view texto) {
  std::string t(texto);
  std::erase(t, ' ');
  return t;
}

// "HH:MM" as a time of day: its minutes after midnight; -1 otherwise.
int MinutosDeMarca(std::string_view marca) {
  // The caller has already checked for five characters with a colon in the third, which keeps both
  // substr calls in range. "08:30" gives 8 * 60 + 30 = 510.
  const std::string_view horas = marca.substr(0, 2), minutos = marca.substr(3, 2);
  if (!HoraPosible(horas, minutos)) return -1;
  return ((horas[0] - '0') * 10 + (horas[1] - '0')) * 60 + (minutos[0] - '0') * 10 + (minutos[1] - '0');
}

}  // namespace

bool HorarioAcceso::EnUso() const {
  for (const auto& d : dias)
    if (!d.empty()) return true;
  return false;
}

bool TarjetasPorHorario::Valido(int horario, int tarjeta) {
  // Both numbers count from 1. The table has one extra row and bit, so index 0 exists but stays
  // unused.
  return horario >= 1 && horario <= kCantidadHorariosAcceso && tarjeta >= 1 && tarjeta <= kTarjetasHorario;
}

bool TarjetasPorHorario::Asignada(int horario, int tarjeta) const {
  // Valido comes first so that an index outside the table is answered with false and not looked
  // up.
  return Valido(horario, tarjeta) && flags_[static_cast<size_t>(horario)][static_cast<size_t>(tarjeta)];
}

void TarjetasPorHorario::Fijar(int horario, int tarjeta, bool valor) {
  if (Valido(horario, tarjeta)) flags_[static_cast<size_t>(horario)][static_cast<size_t>(tarjeta)] = valor;
}

void TarjetasPorHorario::Vaciar() {
  for (auto& f : flags_) f.reset();
}

std::vector<int> TarjetasPorHorario::Tarjetas(int horario) const {
  std::vector<int> t;
  if (horario < 1 || horario > kCantidadHorariosAcceso) return t;
  const auto& f = flags_[static_cast<size_t>(horario)];
  for (int c = 1; c <= kTarjetasHorario; ++c)
    if (f[static_cast<size_t>(c)]) t.push_back(c);
  return t;
}

std::string TituloPorDefecto(int numero, const TablaTextos& textos) {
  return textos[6] + " " + std::to_string(numero);
}

std::optional<TablaHorariosAcceso> LeerArchivoHorarios(const Entorno& entorno, const TablaTextos& textos) {
  const auto lineas = LeerLineas(entorno.Archivo(kArchivoHorariosAcceso));
  if (!lineas) return std::nullopt;
  TablaHorariosAcceso t;
  // i runs through the file across all schedules. When the lines run out, the remaining schedules
  // keep their default caption and empty days.
  size_t i = 0;
  for (int n = 1; n <= kCantidadHorariosAcceso; ++n) {
    HorarioAcceso& h = t[static_cast<size_t>(n - 1)];
    h.titulo = TituloPorDefecto(n, textos);
    if (i < lineas->size()) {
      const std::string& titulo = (*lineas)[i++];
      if (!Trim(titulo).empty()) h.titulo = titulo;
    }
    for (auto& d : h.dias)
      if (i < lineas->size()) d = (*lineas)[i++];
  }
  return t;
}

TablaHorariosAcceso LeerHorarios(const Entorno& entorno, const TablaTextos& textos) {
  if (auto t = LeerArchivoHorarios(entorno, textos)) return std::move(*t);
  TablaHorariosAcceso t;
  for (int n = 1; n <= kCantidadHorariosAcceso; ++n) t[static_cast<size_t>(n - 1)].titulo = TituloPorDefecto(n, textos);
  return t;
}

// Each block is a caption and seven days. With dia counted from 0, this is the index into the
// lines read: schedule 2, day 0 gives 9, after its caption at 8.
size_t LineaDelDia(int numero, int dia) { return static_cast<size_t>((numero - 1) * 8 + 1 + dia); }

LineaHorXCard LeerLineaHorXCard(std::string_view linea) {
  LineaHorXCard l;
  l.largo = static_cast<int64_t>(linea.size());
  const std::string tarjeta = SinBlancos(Mid(linea, 1, 11));
  const std::string horario = SinBlancos(Mid(linea, 12, 2));
  l.tarjeta = NumeroDeTarjeta(tarjeta);
  // Two columns at most reach stoi, so it cannot overflow or pass 99, and the test further down
  // needs just the lower bound. "00" is refused there.
  if (SonDigitos(horario)) l.horario = std::stoi(horario);
  if (LlevaCaracterDeControl(linea)) l.defecto = DefectoLinea::CaracterDeControl;
  else if (tarjeta.empty()) l.defecto = DefectoLinea::NoEsTarjeta;
  else if (const DefectoLinea d = DefectoTarjeta(Mid(linea, 1, 11)); d != DefectoLinea::Ninguno) l.defecto = d;
  else if (l.horario < 1) l.defecto = DefectoLinea::SinNumeroHorario;
  return l;
}

DefectoLinea DefectoLineaHorXCard(std::string_view linea) { return LeerLineaHorXCard(linea).defecto; }

std::optional<ArchivoHorXCard> LeerArchivoHorXCard(const Entorno& entorno) {
  return LeerArchivoLineas<LineaHorXCard>(entorno.Archivo(kArchivoHorXCard), LeerLineaHorXCard);
}

TarjetasPorHorario LeerHorXCard(const Entorno& entorno) {
  TarjetasPorHorario t;
  const auto archivo = LeerArchivoHorXCard(entorno);
  if (!archivo) return t;
  for (const LineaHorXCard& l : archivo->lineas) {
    // The card is compared at its full width before the cast to int, so a huge number cannot wrap
    // into the table. Card 0 is dropped by Fijar, and a repeated line sets the same flag again.
    if (l.defecto != DefectoLinea::Ninguno || l.tarjeta > static_cast<uint64_t>(kTarjetasHorario)) continue;
    t.Fijar(l.horario, static_cast<int>(l.tarjeta), true);
  }
  return t;
}

bool GuardarHorarios(const Entorno& entorno, const TablaTextos& textos, TablaHorariosAcceso& tabla) {
  std::vector<std::string> lineas;
  lineas.reserve(static_cast<size_t>(kCantidadHorariosAcceso) * 8);
  for (int n = 1; n <= kCantidadHorariosAcceso; ++n) {
    HorarioAcceso& h = tabla[static_cast<size_t>(n - 1)];
    if (!h.EnUso()) h.titulo = TituloPorDefecto(n, textos);
    lineas.push_back(Trim(h.titulo));
    // Empty days are written too, as empty lines. Leaving one out would shift all that follows
    // when the file is read by position.
    for (const auto& d : h.dias) lineas.push_back(Trim(d));
  }
  return ReemplazarArchivo(entorno.Archivo(kArchivoHorariosAcceso), UnirLineas(lineas));
}

bool GuardarHorXCard(const Entorno& entorno, const TarjetasPorHorario& tarjetas) {
  std::vector<std::string> lineas;
  // Card 123 of schedule 7 becomes eight blanks, "123" and " 7": the 11 and 2 columns that
  // LeerLineaHorXCard cuts out.
  for (int h = 1; h <= kCantidadHorariosAcceso; ++h)
    for (int c : tarjetas.Tarjetas(h))
      lineas.push_back(Right(Space(11) + std::to_string(c), 11) + Right(" " + std::to_string(h), 2));
  return ReemplazarArchivo(entorno.Archivo(kArchivoHorXCard), UnirLineas(lineas));
}

namespace {

std::string Colapsar(std::string t) {
  size_t p;
  while ((p = t.find("  ")) != std::string::npos) t.erase(p, 1);
  return LTrim(t);
}

}  // namespace

DiaHorario LeerDiaHorario(std::string_view dia) {
  DiaHorario d;
  if (LlevaCaracterDeControl(dia)) d.defecto = DefectoLinea::CaracterDeControl;
  for (int k = 1; k <= 8; ++k) {
    const std::string marca = Mid(dia, 6 * k - 5, 5);
    if (Trim(marca).empty()) continue;
    // A mark cut short by the end of the line fails the size test, which also guards the index and
    // MinutosDeMarca. The first defect found is kept, while later marks are still read.
    const int minutos = marca.size() == 5 && marca[2] == ':' ? MinutosDeMarca(marca) : -1;
    if (minutos < 0) {
      if (d.defecto == DefectoLinea::Ninguno) d.defecto = DefectoLinea::HoraImposible;
      continue;
    }
    d.marcas[static_cast<size_t>(k - 1)] = minutos;
  }
  return d;
}

DefectoLinea DefectoDiaHorario(std::string_view linea) { return LeerDiaHorario(linea).defecto; }

// Works with 1-based colon positions in p. Each pass puts one mark in its columns and shifts the
// later positions by what the text grew or shrank. "8:5 12:00 ..." becomes "08:5 12:00 ...", then
// "08:05 12:00 ...", and the second colon moves from 7 to 9.
DiaNormalizado NormalizarHorarioDia(std::string_view escrito) {
  std::string t = Trim(escrito);
  if (t.empty()) return {ResultadoDia::Vacio, ""};
  t = Colapsar(t);

  std::vector<int64_t> p;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == ':') p.push_back(static_cast<int64_t>(i) + 1);
  const size_t n = p.size();
  // More than eight marks do not fit a day: refused as a wrong count.
  if (n == 0 || n % 4 != 0 || n > 8) return {ResultadoDia::CantidadMala, t};

  for (size_t k = 1; k <= n; ++k) {
    // The column where the colon of mark k belongs: 3, 9, 15 and so on.
    const int64_t e = 6 * static_cast<int64_t>(k) - 3;
    int64_t& pk = p[k - 1];
    // A colon caught inside the previous mark's minutes can be shifted to before the start of the
    // text, where no search may begin.
    if (pk < 1) return {ResultadoDia::HoraMala, t};
    const int64_t d = e - pk;
    if (d < 0) {
      // Colon too far right: keeps the two characters before it and drops the surplus, so "008:00"
      // becomes "08:00".
      t = Left(t, 6 * static_cast<int64_t>(k) - 6) + Mid(t, pk - 2);
      for (size_t j = k; j <= n; ++j) p[j - 1] += d;
    } else if (d > 0) {
      // Colon too far left: pads the hour with at most two zeros. A mark still out of place after
      // that is refused by the final check.
      const int64_t z = d < 2 ? d : 2;
      t = Left(t, 6 * static_cast<int64_t>(k) - 6) + String(z, '0') + Mid(t, 6 * static_cast<int64_t>(k) - 5);
      for (size_t j = k; j <= n; ++j) p[j - 1] += z;
    }
    const int64_t b = InStr(pk, t, " ");
    const std::string minutos = b != 0 ? Mid(t, pk + 1, b - pk - 1) : Mid(t, pk + 1);
    // Minutes no whole number holds ("08:1e99") are no time of day.
    const auto mmLeidos = EnteroLeido<int64_t>(Val(minutos));
    if (!mmLeidos) return {ResultadoDia::HoraMala, t};
    const std::string mm = Right("00" + std::to_string(*mmLeidos), 2);
    t = Left(t, pk) + mm + (b != 0 ? Mid(t, b) : std::string());
    // The blank after the minutes moves from b to pk + 3, and the later colons move by the same
    // amount.
    if (b != 0)
      for (size_t j = k + 1; j <= n; ++j) p[j - 1] += pk + 3 - b;
  }

  std::string normal;
  bool bien = true;
  for (size_t k = 0; k < n; ++k) {
    const std::string pieza = Mid(t, 6 * static_cast<int64_t>(k) + 1, 5);
    if (k > 0) normal += ' ';
    normal += pieza;
    // The pieces are all joined even after a bad one, so the refused entry comes back whole.
    if (Mid(pieza, 3, 1) != ":" || Val(Left(pieza, 2)) > 23 || Val(Right(pieza, 2)) > 59) bien = false;
  }
  return {bien ? ResultadoDia::Aceptado : ResultadoDia::HoraMala, normal};
}

}  // namespace vw
