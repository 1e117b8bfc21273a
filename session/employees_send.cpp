#include "session/employees_send.h"

#include <algorithm>
#include <system_error>

#include "config/module_clocks.h"
#include "core/settings_file.h"
#include "link/identification.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "session/list_send_support.h"

namespace vw {

namespace {

namespace fs = std::filesystem;

std::string Ajustar(std::string_view linea, size_t ancho) {
  std::string t(linea.substr(0, ancho));
  t.resize(ancho, ' ');
  return t;
}

bool EsArchivo(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The list file of the clock: the last line of EMPXREL.TXT for its serial,
// when that file exists, else serial + "EMX.TXT". A redirect that names no
// regular file inside the program folder is refused (`invalida`).
struct ArchivoEmpleados {
  fs::path ruta;
  bool redirigido = false;
  bool invalido = false;
  std::string nombre;
};

ArchivoEmpleados ElegirArchivo(const Entorno& entorno, const std::string& serie) {
  ArchivoEmpleados a;
  const auto relacion = LeerLineas(entorno.Archivo(kArchivoRelacionEmpleados));
  if (!relacion) {
    a.nombre = serie + "EMX.TXT";
    a.ruta = entorno.Archivo(a.nombre);
    return a;
  }
  a.redirigido = true;
  for (const auto& l : *relacion)
    if (Left(l, 5) == serie) a.nombre = Mid(l, 7);
  if (a.nombre.empty()) return a;
  a.ruta = ResolverNombre(entorno.carpeta, a.nombre);
  // The redirect is outside input: it may name only a regular file of the
  // program folder (no folder, device or file elsewhere).
  const fs::path archivo = RutaCanonica(a.ruta);
  const fs::path rel = archivo.lexically_relative(RutaCanonica(entorno.carpeta));
  const bool dentro = !rel.empty() && *rel.begin() != ".." && rel != ".";
  std::error_code ec;
  if (!dentro || (fs::exists(archivo, ec) && !EsArchivo(archivo))) a.invalido = true;
  return a;
}

void Fin(DialogoReloj& d) {
  d.cx.vista.Archivo("");
  d.cx.vista.Estado("");
}

// What the clock was last sent of a list (`sufijo` "EMX.OLD" or "FTK.OLD"):
// kept under its own serial (behind a module, the one its module holds).
// Without it, behind a module, the one an earlier version kept under the
// modules' common address is read in its place when it can only be this
// clock's; the clock's own takes its place once a send went whole.
struct BaseEnviada {
  std::string nombre;    // the clock's own
  fs::path ruta;
  fs::path leida;        // the one read: its own, or the common address's
  std::string comun;     // the common address's, when it is read or may be another clock's
  bool heredada = false;  // `leida` is the common address's, and this clock's
  bool ajena = false;     // the common address's is there and may be another clock's
};

BaseEnviada Base(DialogoReloj& d, const std::string& sufijo) {
  const Entorno& entorno = d.e().entorno;
  BaseEnviada b;
  const std::string propia = SerieDelReloj(d.s());
  b.nombre = propia + sufijo;
  b.ruta = entorno.Archivo(b.nombre);
  b.leida = b.ruta;
  std::error_code ec;
  if (!d.EsModulo() || propia == kDireccionModulos || fs::exists(b.ruta, ec)) return b;
  const std::string comun = std::string(kDireccionModulos) + sufijo;
  const fs::path rutaComun = entorno.Archivo(comun);
  if (!EsArchivo(rutaComun)) return b;
  b.comun = comun;
  switch (ComunDeModulosPara(d.e().config, d.indice)) {
    case ComunDeModulos::DelReloj:
      b.heredada = true;
      b.leida = rutaComun;
      break;
    case ComunDeModulos::Indistinto:
      b.ajena = true;
      break;
    case ComunDeModulos::NoAplica:
      break;
  }
  return b;
}

// The send went whole: the common address's base it read is now the
// clock's own, which was written in its place.
void BaseTomada(const BaseEnviada& b) {
  std::error_code ec;
  if (b.heredada) fs::remove(b.leida, ec);
}

}  // namespace

void EnviarListaEmpleados(DialogoReloj& d, const std::string& serie) {
  auto& vista = d.cx.vista;
  const Entorno& entorno = d.e().entorno;
  vista.Estado("Enviando datos de empleados");
  struct Vieja {
    std::string linea;
    size_t numero = 0;
    bool sigue = false;
  };
  std::vector<Vieja> viejas;
  const BaseEnviada base = Base(d, "EMX.OLD");
  const std::string nombreViejo = base.heredada ? base.comun : base.nombre;
  const fs::path rutaVieja = base.ruta;
  if (const auto l = LeerLineas(base.leida))
    for (const auto& x : *l) viejas.push_back({x, viejas.size() + 1, false});

  const ArchivoEmpleados a = ElegirArchivo(entorno, serie);
  if (a.invalido) {
    Avisar(d, NotaReloj(d, Nota::EmpleadosRedireccionInvalida, false, a.nombre));
    return Fin(d);
  }
  if (a.ruta.empty() || !EsArchivo(a.ruta)) return Fin(d);
  // Which of the clocks behind modules the earlier version sent it to
  // cannot be told: nothing is taken off the clock on its word.
  if (base.ajena) Avisar(d, NotaReloj(d, Nota::EmpleadosBaseComun, false, base.comun, a.nombre));
  const auto lineas = LeerLineas(a.ruta);
  if (!lineas) {
    Avisar(d, NotaReloj(d, Nota::ListaIlegible, false, a.nombre));
    return Fin(d);
  }
  struct Nueva {
    std::string linea;
    size_t numero = 0;
  };
  std::vector<Nueva> nuevas;
  for (size_t n = 0; n < lineas->size(); ++n) {
    const std::string& l = (*lineas)[n];
    auto it = std::find_if(viejas.begin(), viejas.end(), [&](const Vieja& v) { return v.linea == l; });
    if (it != viejas.end()) it->sigue = true;
    else nuevas.push_back({l, n + 1});
  }
  bool ok = true;
  vista.Archivo(a.ruta.filename().string());
  const int64_t total = static_cast<int64_t>(viejas.size() + nuevas.size());
  int64_t hecho = 0;
  vista.Progreso(0);
  int quitados = 0;
  {
    LineasOmitidas omitidas(d, nombreViejo);
    for (const auto& v : viejas) {
      if (v.sigue) continue;
      // The operator's cancel stops the send at once: nothing more goes,
      // and the lists stay as they were for the next session.
      if (Abortado(d)) return Fin(d);
      vista.Progreso(Porcentaje(++hecho, total));
      const std::string clave = Left(v.linea, 10);
      if (!omitidas.Aceptar(DefectoTextoLibre(clave), v.numero)) continue;
      Enviar(d, "X4" + clave);
      // A removal the clock does not acknowledge does not count as a failure.
      d.RespuestaOk = true;
      ++quitados;
    }
  }
  int agregados = 0;
  int omitidos = 0;
  {
    LineasOmitidas omitidas(d, a.nombre);
    for (size_t i = 0; i < nuevas.size(); ++i) {
      if (Abortado(d)) return Fin(d);
      vista.Progreso(Porcentaje(++hecho, total));
      vista.Estado("Enviando datos de empleados: " + std::to_string(i) + " de " + std::to_string(nuevas.size()));
      // An employee line goes whole into its command (its first 74
      // characters): a control character would break the command.
      if (!omitidas.Aceptar(DefectoTextoLibre(Left(nuevas[i].linea, 74)), nuevas[i].numero)) {
        ++omitidos;
        continue;
      }
      if (Enviar(d, "X5" + Ajustar(nuevas[i].linea, 74))) ++agregados;
      else ok = false;
    }
  }
  if (ok) {
    std::error_code ec;
    fs::remove(rutaVieja, ec);
    // The list of another program's redirect is copied, never taken away
    // from its owner; the clock's own list becomes the record of what the
    // clock holds.
    const bool guardada = a.redirigido ? EscribirLineas(rutaVieja, *lineas)
                                       : (fs::rename(a.ruta, rutaVieja, ec), !ec);
    if (guardada) BaseTomada(base);
    else Avisar(d, NotaReloj(d, Nota::EmpleadosOldNoEscrito, false, base.nombre));
    d.resultado.envios.push_back(
        NotaReloj(d, Nota::EmpleadosEnviados, false, std::to_string(quitados), std::to_string(agregados)));
  } else {
    vista.Estado("No termin\xF3 bien la transferencia del empleados");
    Avisar(d, NotaReloj(d, Nota::EmpleadosIncompletos, true,
                        std::to_string(nuevas.size() - static_cast<size_t>(agregados + omitidos))));
    EsperarVivo(d, 3);
  }
  Fin(d);
}

void EnviarFormatoTicket(DialogoReloj& d, const std::string& serie) {
  auto& vista = d.cx.vista;
  const Entorno& entorno = d.e().entorno;
  const fs::path ruta = entorno.Archivo(serie + "FTK.TXT");
  const BaseEnviada base = Base(d, "FTK.OLD");
  const fs::path rutaVieja = base.ruta;
  if (!EsArchivo(ruta)) return Fin(d);
  vista.Archivo(serie + "FTK.TXT");
  vista.Estado("Enviando formato de ticket");
  const auto lineas = LeerLineas(ruta);
  if (!lineas) {
    Avisar(d, NotaReloj(d, Nota::ListaIlegible, false, serie + "FTK.TXT"));
    return Fin(d);
  }
  std::error_code ec;
  if (const auto viejas = LeerLineas(base.leida)) {
    std::string guardada;
    bool cambio = false;
    for (size_t i = 0; i < lineas->size(); ++i) {
      if (i < viejas->size()) guardada = (*viejas)[i];
      if ((*lineas)[i] != guardada) cambio = true;
    }
    if (!cambio) {
      fs::remove(ruta, ec);
      return Fin(d);
    }
    fs::remove(rutaVieja, ec);
  }
  bool ok = true;
  vista.Progreso(0);
  {
    LineasOmitidas omitidas(d, serie + "FTK.TXT", LineaNoSana::SeEnviaVacia);
    for (size_t n = 0; n < lineas->size(); ++n) {
      if (Abortado(d)) return Fin(d);
      // A line's number is its place on the clock: one that cannot be sent
      // goes empty (all blanks), so the clock does not go on printing the
      // line it held there, and the others stay where they are.
      std::string linea = Ajustar((*lineas)[n], 40);
      if (!omitidas.Aceptar(DefectoTextoLibre(linea), n + 1)) linea = std::string(40, ' ');
      if (!Enviar(d, "X6" + std::to_string(n) + linea)) ok = false;
      if (n == 0) EsperarVivo(d, 2);
      vista.Progreso(Porcentaje(static_cast<int64_t>(n) + 1, 10));
    }
  }
  vista.Progreso(100);
  if (ok) {
    fs::remove(rutaVieja, ec);
    fs::rename(ruta, rutaVieja, ec);
    if (!ec) BaseTomada(base);
    d.resultado.envios.push_back(NotaReloj(d, Nota::TicketEnviado, false, std::to_string(lineas->size())));
  } else {
    vista.Estado("No termin\xF3 bien la transferencia del ticket");
    Avisar(d, NotaReloj(d, Nota::TicketIncompleto, true));
    EsperarVivo(d, 3);
  }
  Fin(d);
}

namespace {

bool HayListaEmpleados(const Entorno& entorno, const std::string& serie) {
  const ArchivoEmpleados a = ElegirArchivo(entorno, serie);
  return !a.invalido && !a.ruta.empty() && EsArchivo(a.ruta);
}

bool HayFormatoTicket(const Entorno& entorno, const std::string& serie) {
  return EsArchivo(entorno.Archivo(serie + "FTK.TXT"));
}

// The serial a clock's list or ticket files are named by: its own (behind
// a module, the one its module holds). A file an earlier version named by
// the modules' common address, with none of the clock's own, is taken only
// when this is the single clock behind a module; with several it may be
// another's: it is not sent, and that is said.
std::string SerieDeArchivos(DialogoReloj& d, const std::string& propia, bool (*hay)(const Entorno&, const std::string&),
                            const std::string& sufijo) {
  const std::string comun(kDireccionModulos);
  if (!d.EsModulo() || propia == comun || hay(d.e().entorno, propia) || !hay(d.e().entorno, comun)) return propia;
  if (ComunDeModulosPara(d.e().config, d.indice) == ComunDeModulos::DelReloj) return comun;
  Avisar(d, NotaReloj(d, Nota::ArchivoComunNoEnviado, false, comun + sufijo, propia + sufijo));
  return propia;
}

}  // namespace

void PasoEmpleados(DialogoReloj& d) {
  const std::string propia = SerieDelReloj(d.s());
  EnviarListaEmpleados(d, SerieDeArchivos(d, propia, HayListaEmpleados, "EMX.TXT"));
  // Abandoned: the ticket's files stay as they are too.
  if (!Abortado(d)) EnviarFormatoTicket(d, SerieDeArchivos(d, propia, HayFormatoTicket, "FTK.TXT"));
}

}  // namespace vw
