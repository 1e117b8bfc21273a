/*
 * Turns the settings values into the ordered lines of the settings file, in memory only. A
 * function for each of the more complex sections builds that section's own lines, NoVacias serves
 * the plain lists, and one Escritor gathers the result together with the lines kept from the last
 * reading. The order of the calls in LineasAjustes is the order of the sections in the file. Text
 * values pass through UnaLinea, and entries with no key in front also through Entrada, while kept
 * lines go out unchanged.
 */
#include "core/settings_writer.h"

#include <algorithm>

#include "core/settings_escape.h"
#include "platform/runtime.h"

namespace vw {
namespace {

// A value holding a line break would split its line and let the rest be
// read as another line, even as a section: breaks are written as blanks.
std::string UnaLinea(std::string texto) {
  // Each character is replaced on its own, so a CR LF pair becomes two blanks and the length stays
  // the same.
  std::replace(texto.begin(), texto.end(), '\r', ' ');
  std::replace(texto.begin(), texto.end(), '\n', ' ');
  return texto;
}

// For lines that start with the value itself. Breaks go first, so ProtegerEntrada judges the text
// as the single line that will be written. Lines with a key or number in front use UnaLinea alone,
// since their start is fixed.
std::string Entrada(const std::string& texto) { return ProtegerEntrada(UnaLinea(texto)); }

class Escritor {
 public:
  explicit Escritor(const ValoresAjustes& v) : v_(v) {}

  // Call it last: it moves the lines out, and the writer is not meant to be used afterwards.
  std::vector<std::string> Fin() { return std::move(l_); }

  // Also called without Escribir, for the lines before the first section and for a section that is
  // not written, so that the unknown blocks attached to that place still come out. The section's
  // enum value is the index into the kept lines.
  void Bloques(Seccion s) {
    for (const auto& linea : v_.conservadas.despues[static_cast<size_t>(s)]) l_.push_back(linea);
  }

  // Name line, own lines, kept lines, the closing empty line and the blocks
  // that followed the section in the file.
  void Escribir(Seccion s, std::string nombre, const std::vector<std::string>& propias) {
    l_.push_back(std::move(nombre));
    for (const auto& linea : propias) l_.push_back(linea);
    // Kept lines must come before the empty line: a reading ends the section there and would no
    // longer count them as part of it.
    for (const auto& linea : v_.conservadas.enSeccion[static_cast<size_t>(s)]) l_.push_back(linea);
    l_.push_back("");
    Bloques(s);
  }

  // Entries "A", "", "B" give two lines, A and B, with nothing to mark the gap. Use it only where
  // the position of an entry need not survive; Empresas shows the other way.
  template <int N, int P>
  static std::vector<std::string> NoVacias(const ListaFija<N, P>& lista) {
    std::vector<std::string> r;
    for (const auto& e : lista.Entradas())
      if (!e.empty()) r.push_back(Entrada(e));
    return r;
  }

 private:
  // A reference, not a copy: the values must outlive the writer.
  const ValoresAjustes& v_;
  std::vector<std::string> l_;
};

// The first ten keys are written whatever their value. The later ones appear only when set or
// different from the default, so a missing line stands for "off", "empty" or "default".
std::vector<std::string> Automatico(const ValoresAjustes& v) {
  std::vector<std::string> l = {
      std::string(kClaveEjecucion) + Str(int64_t{v.Ejecucion}),
      std::string(kClaveReloj) + Str(int64_t{v.RelojCadaHora}),
      std::string(kClaveTerminacion) + Str(int64_t{v.Terminacion}),
      std::string(kClaveSimpleExe) + Str(int64_t{v.SimpleEXE}),
      std::string(kClaveRedoEqui) + Str(int64_t{v.RedoEquiValor}),
      std::string(kClaveIntentos) + Str(int64_t{v.MaxIntentos}),
      std::string(kClaveConstComm) + Str(int64_t{v.ConstComm}),
      std::string(kClaveRTimerRS) + Str(int64_t{v.RTimerRS}),
      std::string(kClaveRTimerIP) + Str(int64_t{v.RTimerIP}),
      std::string(kClaveLimiteHis) + UnaLinea(Trim(v.RetencionReportes)),
  };
  if (!v.UsoHorario.empty()) l.push_back(std::string(kClaveUsoHorario) + UnaLinea(v.UsoHorario));
  // The key alone means true; there is no line for false.
  if (v.UsaLegaSH) l.push_back(std::string(kClaveUsaLegaSH));
  if (!v.ArchivoFlagWriting.empty())
    l.push_back(std::string(kClaveFlagWrit) + UnaLinea(v.ArchivoFlagWriting));
  // The four numbers are compared and written as a group: one that differs is enough to write them
  // all, for example 1,2,3,4 after the key.
  if (v.ConstantesCifrado != kConstantesCifradoPorDefecto) {
    const auto& c = v.ConstantesCifrado;
    l.push_back(std::string(kClaveCifrado) + std::to_string(c[0]) + "," + std::to_string(c[1]) +
                "," + std::to_string(c[2]) + "," + std::to_string(c[3]));
  }
  if (v.ProgramaRuta != kProgRutaPorDefecto) l.push_back(std::string(kClaveProgRuta) + UnaLinea(v.ProgramaRuta));
  if (v.ProgramaDifusion != kProgBcastPorDefecto)
    l.push_back(std::string(kClaveProgBcast) + UnaLinea(v.ProgramaDifusion));
  if (v.ProgramaPing != kProgPingPorDefecto) l.push_back(std::string(kClaveProgPing) + UnaLinea(v.ProgramaPing));
  // One line for each port, in the order of the container: port 3 on "COM7" ends in "3=COM7".
  for (const auto& [puerto, dispositivo] : v.DispositivosSerie)
    l.push_back(std::string(kClavePuerto) + std::to_string(puerto) + "=" + UnaLinea(dispositivo));
  return l;
}

// A code outside 0 to 2, -1 included, gives no lines, yet Escribir still writes the section's name
// and closing empty line.
std::vector<std::string> Idioma(int idioma) {
  switch (idioma) {
    case 0: return {"SP"};
    case 1: return {"PT"};
    case 2: return {"EN"};
    default: return {};
  }
}

// Seven values are written even when zero, the number directly after its key. The three below are
// left out while zero or false.
std::vector<std::string> Procesos(const ValoresAjustes& v) {
  auto plano = [](std::string_view clave, int n) { return std::string(clave) + std::to_string(n); };
  std::vector<std::string> l = {
      plano(kClaveMinModP, v.MinimoExcedente),    plano(kClaveMinWrkT, v.ModuloExcedente),
      plano(kClaveTolRedo, v.ToleranciaModulo),   plano(kClavePriYUlt, v.SoloPrimeraYUltima),
      plano(kClaveComedRH, v.ComedorComoPresencia), plano(kClaveValeCod, v.ValeCodigoFichada),
      plano(kClaveToleTar, v.ToleranciaTarde),
  };
  if (v.ComedorDiariosAsistencia != 0) l.push_back(plano(kClaveComedMN, v.ComedorDiariosAsistencia));
  if (v.OptiIPMem) l.push_back(std::string(kClaveOptiIPMem));
  if (v.NoResaltarCorrecciones) l.push_back(std::string(kClaveNRCorrex));
  return l;
}

// Titles 1 to CantTitulosComedor as they are, an empty one included.
std::vector<std::string> Comedor(const ValoresAjustes& v) {
  std::vector<std::string> l;
  // Keeps the index inside the list whatever count the settings hold: a negative count writes no
  // titles, and one above the capacity stops at the capacity.
  const int cant = std::clamp(v.CantTitulosComedor, 0, ListaFija<10>::kCapacidad);
  for (int n = 1; n <= cant; ++n) l.push_back(Entrada(v.TitulosComedor[n]));
  return l;
}

// All 100 companies; an empty one as "\\" so the others keep their numbers.
std::vector<std::string> Empresas(const ValoresAjustes& v) {
  std::vector<std::string> l;
  // The marker goes out as it is; only real names pass through Entrada.
  for (const auto& e : v.TablaEmpresas.Entradas())
    l.push_back(e.empty() ? std::string(kEmpresaVacia) : Entrada(e));
  return l;
}

// The number in front keeps each message in its place and the line from being empty, so a blank
// message 4 is still written, as its number and a colon.
std::vector<std::string> Mensajes(const ValoresAjustes& v) {
  std::vector<std::string> l;
  for (int n = 1; n <= 15; ++n) l.push_back(Cero(n, 2) + ":" + UnaLinea(v.MensajesReloj[n]));
  return l;
}

// A pair without its left side is dropped even if the right side has text; one without its right
// side is kept, as "12=". Protection is applied to the joined line, because that is what a reading
// sees.
std::vector<std::string> ParesDeCodigos(const ValoresAjustes& v) {
  std::vector<std::string> l;
  for (const auto& par : v.TablaCambioCodigos.Pares())
    if (!par.desde.empty()) l.push_back(Entrada(par.desde + "=" + par.hacia));
  return l;
}

// All ten titles are written, empty ones too, because the number in the line tells which title it
// is.
std::vector<std::string> Huellas(const ValoresAjustes& v) {
  std::vector<std::string> l;
  for (int n = 1; n <= 10; ++n)
    l.push_back(std::string(kPrefijoTituloHuella) + std::to_string(n) + ":" +
                UnaLinea(v.TitulosHuella[n]));
  return l;
}

}  // namespace

std::vector<std::string> LineasAjustes(const ValoresAjustes& v, int idioma,
                                       bool escribirResguardos) {
  Escritor e(v);
  // Lines that stood before the first section, such as a remark at the top of the file, have to
  // come out before any section name.
  e.Bloques(Seccion::Ninguna);
  e.Escribir(Seccion::Automatico, std::string(kSeccionAutomatico), Automatico(v));
  e.Escribir(Seccion::Idioma, std::string(kSeccionIdioma), Idioma(idioma));
  e.Escribir(Seccion::Procesos, std::string(kSeccionProcesos), Procesos(v));
  // Every non-empty entry, also after an empty one (a gap), in order.
  e.Escribir(Seccion::RPEquipos, std::string(kSeccionRPEquipos),
             Escritor::NoVacias(v.RelojesPresentismo));
  e.Escribir(Seccion::Firmware, std::string(kSeccionFirmware), Escritor::NoVacias(v.ModelosPorSerie));
  e.Escribir(Seccion::ComedorValues, std::string(kSeccionComedorValues), Comedor(v));
  e.Escribir(Seccion::PosFReg, std::string(kSeccionPosFReg),
             Escritor::NoVacias(v.ListaFormatosRegistro));
  e.Escribir(Seccion::Empresas, std::string(kSeccionEmpresas), Empresas(v));
  e.Escribir(Seccion::ModemCmnd, std::string(kSeccionModemCmnd), Escritor::NoVacias(v.ComandosModem));
  // The date belongs to the name line, after one blank, as in "2024/01/05 08:00:00"; it is not one
  // of the section's own lines.
  e.Escribir(Seccion::Mensajes,
             std::string(kSeccionMensajes) + " " + Format(v.FechaMensajes, "yyyy/MM/dd HH:mm:ss"),
             Mensajes(v));
  e.Escribir(Seccion::ChCode, std::string(kSeccionChCode), ParesDeCodigos(v));
  e.Escribir(Seccion::SchedulP, std::string(kSeccionSchedulP),
             Escritor::NoVacias(v.ProgramasDependientes));
  e.Escribir(Seccion::Huellas, std::string(kSeccionHuellas), Huellas(v));
  e.Escribir(Seccion::ComuProg, std::string(kSeccionComuProg),
             Escritor::NoVacias(v.ComunicacionesProgramadas));
  // Needs both the request and a folder to name. Otherwise the name line is left out, but the
  // blocks that followed the section are still written.
  if (escribirResguardos && !v.DirectorioACU.empty())
    e.Escribir(Seccion::Resguardos, std::string(kSeccionResguardos), {Entrada(v.DirectorioACU)});
  else
    e.Bloques(Seccion::Resguardos);
  return e.Fin();
}

}  // namespace vw
