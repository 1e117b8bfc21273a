#include "punches/capture_safekeeping.h"

#include <algorithm>
#include <system_error>

#include "config/module_clocks.h"
#include "platform/cp1252.h"
#include "platform/log_text.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/capture_files.h"
#include "punches/capture_line.h"
#include "punches/punch_output.h"
#include "punches/punch_separator_file.h"
#include "punches/unerased_loose.h"
#include "punches/unread_take.h"
#include "core/logs.h"

namespace vw {

namespace {

void BorrarCaptura(const Entorno& entorno) {
  std::error_code ec;
  std::filesystem::remove(entorno.Archivo(kArchivoCaptura), ec);
}

// A separation punch file given by name alone that is still there from an
// earlier capture is deleted before this capture is written, so that the
// separator splits this capture's lines and nothing twice. (Its lines are
// in the history and daily files already.) A name with a folder is left
// alone.
bool BorrarSeparacionAnterior(const Entorno& entorno, const std::string& archivoFichadas) {
  const std::filesystem::path nombre(archivoFichadas);
  if (archivoFichadas.empty() || nombre.has_parent_path() || nombre.filename() != nombre) return false;
  const std::filesystem::path ruta = entorno.Archivo(archivoFichadas);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return false;
  return std::filesystem::remove(ruta, ec) && !ec;
}


// QuedadasAlComienzo, over the digests of the read's first punches.
int QuedadasEnResumenes(const std::vector<FichadaQuedada>& quedadas, const std::vector<std::string>& resumenes,
                        int& dudosas) {
  dudosas = 0;
  // The clock kept the saved punches from `desde` on; the read gives the
  // first `n` of them. The runs come longest first.
  size_t rechazada = 0;
  for (size_t desde = 0; desde < quedadas.size(); ++desde) {
    const size_t n = std::min(resumenes.size(), quedadas.size() - desde);
    bool iguales = n > 0;
    for (size_t i = 0; i < n && iguales; ++i) iguales = resumenes[i] == quedadas[desde + i].resumen;
    if (!iguales) continue;
    if (quedadas[desde].anterior) {
      dudosas = static_cast<int>(rechazada > n ? rechazada - n : 0);
      return static_cast<int>(n);
    }
    rechazada = std::max(rechazada, n);
  }
  dudosas = static_cast<int>(rechazada);
  return 0;
}

// The clock's record of punches saved and not yet erased, as this capture
// keeps it: each announced append is written through before it is made. A
// finished history step goes with the next write (the punch file's
// announce): a stop before that leaves its append announced, and the next
// run finds it made and does not repeat it. The punch file's step, after
// which the clock may be erased and lost lines leave their file, is written
// through at once, and whatever is left at the capture's end.
class RegistroCaptura : public AnunciosDeAgregado {
 public:
  RegistroCaptura(const Entorno& entorno, RelojSinBorrar reloj, FichadasSinBorrar registro,
                  std::vector<AgregadoAnunciado> hechos)
      : entorno_(entorno), reloj_(std::move(reloj)), r_(std::move(registro)), hechos_(std::move(hechos)) {}

  bool YaHecho(const std::filesystem::path& archivo, std::string_view bytes) override {
    if (hechos_.empty()) return false;
    const std::string resumen = ResumenBytes(bytes);
    for (auto it = hechos_.begin(); it != hechos_.end(); ++it)
      if (it->archivo == archivo.string() && it->largo == bytes.size() && it->resumen == resumen) {
        // Looked at now: a file deleted since (a separation punch file left
        // from before) does not hold it any more.
        const bool hecho = AgregadoHecho(*it);
        hechos_.erase(it);  // one append made stands for one append only
        return hecho;
      }
    return false;
  }

  void Anunciar(const std::vector<Agregado>& agregados) override {
    for (const Agregado& a : agregados) {
      std::error_code ec;
      const auto largo = std::filesystem::file_size(a.archivo, ec);
      r_.agregados.push_back({a.archivo.string(), ec ? 0 : static_cast<uint64_t>(largo),
                              static_cast<uint64_t>(a.bytes.size()), ResumenBytes(a.bytes)});
    }
    Grabar();
  }

  // A step over the punches before `hasta` begins: its appends are told as
  // they come.
  void Comenzar(EtapaSinBorrar etapa, int hasta) {
    r_.etapa = etapa;
    r_.hasta = hasta;
    r_.agregados.clear();
    r_.enPerdidas.clear();
  }
  // The step's lines go to the lost-punch file, which will hold the
  // clock's lines `suyas`: written through before they go, so that a stop
  // between that file and the step's end leaves the two agreeing.
  void HaciaPerdidas(const std::vector<std::string>& suyas) {
    r_.enPerdidas = ResumenPerdidas(suyas);
    Grabar();
  }
  // The step is done: its punches are where it put them.
  void Terminar(EtapaSinBorrar etapa, int hasta, std::vector<std::string> perdidasPorQuitar = {}) {
    (etapa == EtapaSinBorrar::Historico ? r_.enHistorico : r_.enArchivo) = hasta;
    r_.etapa = EtapaSinBorrar::Ninguna;
    r_.hasta = 0;
    r_.agregados.clear();
    r_.enPerdidas.clear();
    r_.perdidasPorQuitar = std::move(perdidasPorQuitar);
    if (etapa == EtapaSinBorrar::Historico) pendiente_ = true;
    else Grabar();
  }
  void PerdidasQuitadas() {
    if (r_.perdidasPorQuitar.empty()) return;
    r_.perdidasPorQuitar.clear();
    Grabar();
  }
  // Punches of drops said came back first, and the first `hasta` of them
  // are written again once the punch file's step reaches there: the write
  // that notes that step done notes the return with the drops too
  // (VueltaDeDescartes), so that a stop anywhere leaves the punches
  // written and the return to be said, or neither.
  void AlEscribirVueltas(CambioDeDescartes vuelta, int hasta) {
    vuelta_ = std::move(vuelta);
    vueltaHasta_ = hasta;
  }
  bool VueltaAnotada() const { return vueltaAnotada_; }
  // The capture ends here: what is not written yet is.
  void Cerrar() {
    if (pendiente_) Grabar();
  }
  bool NoGrabado() const { return noGrabado_; }

 private:
  void Grabar() {
    pendiente_ = false;
    const bool vuelta = vuelta_ && r_.etapa == EtapaSinBorrar::Ninguna && r_.enArchivo >= vueltaHasta_;
    if (!GuardarSinBorrar(entorno_, reloj_, r_, vuelta ? vuelta_ : CambioDeDescartes())) {
      noGrabado_ = true;
      return;
    }
    if (vuelta) {
      vuelta_ = nullptr;
      vueltaAnotada_ = true;
    }
    // The record the clock took is replaced: from now on its record is the
    // one of its line.
    reloj_.tomado.reset();
  }

  const Entorno& entorno_;
  RelojSinBorrar reloj_;
  FichadasSinBorrar r_;
  std::vector<AgregadoAnunciado> hechos_;  // announced by the step a stopped run left half done
  bool pendiente_ = false;                 // a finished step not written yet
  bool noGrabado_ = false;
  CambioDeDescartes vuelta_;               // a return to note once the punches are written
  int vueltaHasta_ = 0;
  bool vueltaAnotada_ = false;
};

constexpr char kTraceNoCoinciden[] = "Las primeras fichadas del reloj ";
constexpr char kTraceNoCoincidenFin[] =
    " no son las guardadas sin borrar en una sesi\xF3n anterior: se guardan todas las que tiene";

// The punches before `hasta` not yet in the history file go there.
bool PasoHistorico(ContextoCaptura& cx, const CapturaReloj& c, RegistroCaptura* registro, int desde, int hasta) {
  std::vector<std::string> lineas;
  for (int i = desde; i < hasta; ++i)
    if (!c.leidas[static_cast<size_t>(i)].historico.empty()) lineas.push_back(c.leidas[static_cast<size_t>(i)].historico);
  if (registro != nullptr) registro->Comenzar(EtapaSinBorrar::Historico, hasta);
  bool ok = true;
  if (lineas.empty()) {
    ok = AgregarHistorico(cx.entorno, cx.DirectorioACU, {});
  } else {
    const auto ruta = RutaHistorico(cx.entorno, cx.DirectorioACU);
    const std::string bytes = UnirLineas(lineas);
    if (registro != nullptr && registro->YaHecho(ruta, bytes)) {
      ok = AgregarHistorico(cx.entorno, cx.DirectorioACU, {});
    } else {
      if (registro != nullptr) registro->Anunciar({{ruta, bytes}});
      ok = AgregarHistorico(cx.entorno, cx.DirectorioACU, lineas);
    }
  }
  if (ok && registro != nullptr && hasta > desde) registro->Terminar(EtapaSinBorrar::Historico, hasta);
  return ok;
}

// The punches from `desde` to `hasta` (and the clock's lost lines) go to
// the punch file, or the lost-punch file, the daily files and the separator.
ResultadoCaptura PasoArchivo(ContextoCaptura& cx, const CapturaReloj& c, RegistroCaptura* registro, int desde,
                             int hasta) {
  const Entorno& entorno = cx.entorno;
  ResultadoCaptura r;
  r.archivoFichadas = c.registro[campo::ArchivoRegistraciones];
  std::vector<std::string> rechazadas, lineas;
  bool rechazadasEnHistorico = true;
  for (int i = desde; i < hasta; ++i) {
    const FichadaLeida& f = c.leidas[static_cast<size_t>(i)];
    if (!f.rechazada.empty()) {
      rechazadas.push_back(f.rechazada);
      if (f.historico.empty()) rechazadasEnHistorico = false;
    }
    if (!f.captura.empty()) lineas.push_back(f.captura);
  }
  // What cannot be a punch is kept, and kept apart, before the clock may
  // lose it.
  r.rechazadas = static_cast<int>(rechazadas.size());
  r.rechazadasGuardadas = GuardarBadFichadas(entorno, c.registro[campo::NumeroSerie], entorno.tiempo.Ahora(),
                                             rechazadas);
  if (!r.rechazadasGuardadas && !rechazadasEnHistorico) {
    r.rechazadasAlHistorico = AgregarHistorico(entorno, cx.DirectorioACU, rechazadas);
    if (!r.rechazadasAlHistorico) return r;
  }

  // Lost lines of this clock go first; they leave Perdidas.txt only once
  // this capture is safe.
  const RelojSinBorrar reloj = c.RelojDelRegistro();
  const Perdidas perdidas = LeerPerdidas(entorno, reloj);
  r.perdidasSinDueno = perdidas.sinDueno;
  if (hasta == desde && perdidas.propias.empty()) {
    // Everything the clock holds was saved before.
    r.seguro = true;
    return r;
  }
  if (registro != nullptr) registro->Comenzar(EtapaSinBorrar::Archivo, hasta);
  std::vector<std::string> captura = perdidas.propias;
  const std::vector<std::string> leidas = c.tarjetaPartida ? UnificarFichadas(lineas, c.digitosTarjeta) : lineas;
  captura.insert(captura.end(), leidas.begin(), leidas.end());
  r.lineas = static_cast<int>(captura.size());
  r.perdidasRepuestas = static_cast<int>(perdidas.propias.size());
  r.serieSeparacion = SerieDeSeparacion(r.archivoFichadas, c.SerieReloj, c.detrasDeModulo);
  r.separacion = !r.serieSeparacion.empty();
  if (r.separacion) r.separacionAnteriorBorrada = BorrarSeparacionAnterior(entorno, r.archivoFichadas);

  const auto rutaCaptura = entorno.Archivo(kArchivoCaptura);
  BorrarCaptura(entorno);
  if (!EscribirLineas(rutaCaptura, captura)) {
    r.capturaNoEscrita = true;
    r.falloArchivo = "no se pudo escribir " + std::string(kArchivoCaptura);
    return r;
  }
  ContextoEscritor cxw{entorno,    cx.espera,           cx.escritor,           c.registro,
                       cx.TablaCambioCodigos, cx.ArchivoFlagWriting, cx.servicios, registro};
  const ResultadoEscritura escrita = Pasar_A_Archivo_De_Proceso(cxw, kArchivoCaptura, r.archivoFichadas,
                                                                c.modelo, c.identificacion, c.estado);
  if (escrita.ok) {
    r.seguro = true;
    if (r.separacion) {
      if (cx.Separar)
        r.separado = cx.Separar(r.archivoFichadas, r.serieSeparacion);
      else
        r.separacionDisponible = false;
    }
    r.diarios = AcumularPorDia(entorno, rutaCaptura, c.opciones, cx.DirectorioACU, registro);
    if (registro != nullptr) registro->Terminar(EtapaSinBorrar::Archivo, hasta, perdidas.propias);
    r.perdidasActualizadas = QuitarDePerdidas(entorno, reloj, perdidas.propias);
    if (r.perdidasActualizadas && registro != nullptr) registro->PerdidasQuitadas();
  } else {
    r.falloArchivo = escrita.detalle;
    // The lines as the writer left them in the capture file (a filter may
    // have rewritten it), or as they were handed over.
    const auto escritas = LeerLineas(rutaCaptura);
    const auto anotar = [registro](const std::vector<std::string>& suyas) {
      if (registro != nullptr) registro->HaciaPerdidas(suyas);
    };
    if (GuardarEnPerdidas(entorno, reloj, perdidas.propias, escritas ? *escritas : captura, anotar)) {
      r.seguro = true;
      r.enPerdidas = true;
      if (registro != nullptr) registro->Terminar(EtapaSinBorrar::Archivo, hasta);
    }
  }
  BorrarCaptura(entorno);
  return r;
}

// A step a stopped run left half done, finished, then this capture's own.
void Sumar(ResultadoCaptura& total, const ResultadoCaptura& parte) {
  total.lineas += parte.lineas;
  total.perdidasRepuestas += parte.perdidasRepuestas;
  total.perdidasActualizadas = total.perdidasActualizadas && parte.perdidasActualizadas;
  total.rechazadas += parte.rechazadas;
  total.rechazadasGuardadas = total.rechazadasGuardadas && parte.rechazadasGuardadas;
  total.rechazadasAlHistorico = total.rechazadasAlHistorico || parte.rechazadasAlHistorico;
  total.enPerdidas = total.enPerdidas || parte.enPerdidas;
  total.separacionAnteriorBorrada = total.separacionAnteriorBorrada || parte.separacionAnteriorBorrada;
  total.diarios.ok = total.diarios.ok && parte.diarios.ok;
  total.diarios.lineasEnDiarios += parte.diarios.lineasEnDiarios;
  total.diarios.lineasEnOtroDia += parte.diarios.lineasEnOtroDia;
  total.diarios.lineasSinFecha += parte.diarios.lineasSinFecha;
  total.diarios.lineasPerdidas += parte.diarios.lineasPerdidas;
}

// The record speaks of the clock's first punches: they are the ones it
// saved (none at all, for a record of none).
bool DelComienzo(const FichadasSinBorrar& r, const std::vector<FichadaLeida>& leidas) {
  return r.registros <= static_cast<int>(leidas.size()) &&
         ResumenFichadas(leidas, static_cast<size_t>(r.registros)) == r.resumen;
}

// The digests of the read's first punches, as many as a record of its
// serial keeps, each taken once.
class PrimerasFichadas {
 public:
  PrimerasFichadas(const std::vector<FichadaLeida>& leidas, const ConsultaSinBorrar& consulta) : leidas_(leidas) {
    size_t n = consulta.registro ? consulta.registro->quedadas.size() : 0;
    for (const FichadasSinBorrar& o : consulta.otros) n = std::max(n, o.quedadas.size());
    for (const SueltoDescartado& d : consulta.descartados) n = std::max(n, d.quedadas.size());
    for (size_t i = 0; i < n && i < leidas.size(); ++i) resumenes_.push_back(ResumenFichada(leidas[i]));
  }
  const std::vector<FichadaLeida>& Leidas() const { return leidas_; }
  // QuedadasAlComienzo.
  int Quedadas(const std::vector<FichadaQuedada>& quedadas, int& dudosas) const {
    return QuedadasEnResumenes(quedadas, resumenes_, dudosas);
  }
  // How many of the read's first punches the record's saved punches are:
  // all it speaks of, or the run of them the clock kept (possibly made
  // again, which the record's own rules tell). 0: none.
  int Coinciden(const FichadasSinBorrar& r) const {
    if (leidas_.empty()) return 0;
    if (r.registros > 0 && DelComienzo(r, leidas_)) return r.registros;
    int dudosas = 0;
    const int n = r.quedadas.empty() ? 0 : Quedadas(r.quedadas, dudosas);
    return std::max(n, dudosas);
  }
  bool Tiene(const FichadasSinBorrar& r) const { return Coinciden(r) > 0; }

 private:
  const std::vector<FichadaLeida>& leidas_;
  std::vector<std::string> resumenes_;
};

// The clock took as its own the record `tomado`, which names another line
// or none: from now on its line names it, so that every later step (the
// erase's notes, a capture that writes nothing new) finds it by the line.
void NombrarConSuLinea(const Entorno& entorno, RelojSinBorrar& reloj, const FichadasSinBorrar& tomado,
                       ResultadoCaptura& r) {
  GrabarTrace(entorno, "Reloj " + reloj.serie + ": sus primeras fichadas son las guardadas en el registro " +
                           (tomado.linea.empty() ? std::string("que no dice su l\xEDnea")
                                                 : "de la l\xEDnea " + TextoDeLog(tomado.linea)) +
                           ": es el suyo");
  if (GuardarSinBorrar(entorno, reloj, tomado)) reloj.tomado.reset();
  else r.registroNoGrabado = true;
}

// The clock's first punches (two or more, which another clock of its
// serial cannot share by chance) are those a record kept under `linea`:
// when no configured clock has that line, the clock came from it, and what
// was kept for it there is its own (config/kept_for_clock.h). Its lost
// lines move to its line before this capture takes them back; the result
// tells the session, which moves the rest.
void VinoDeLinea(const Entorno& entorno, const RelojSinBorrar& reloj, const std::string& linea, ResultadoCaptura& r) {
  const DeQuienEs de = DeQuienEsLoGuardado(linea, reloj.linea, reloj.otras);
  if (linea.empty() || reloj.linea.empty() || de == DeQuienEs::DeSuLinea || de == DeQuienEs::DeOtro) return;
  r.vinoDeLinea = linea;
  // Lines that cannot be moved stay where they are, said at each session.
  MudarPerdidas(entorno, {{Trim(reloj.serie), linea, reloj.linea}});
}

// Which record of the serial's file is the clock's: the one whose saved
// punches are its first ones, the one of its line first. When none is, the
// record of its line is its own only when no other clock may have written
// it (no other configured clock reports the serial): it is then taken for
// what it says (an erase that took them all, or a clock erased by other
// means). Otherwise it may be another clock's whose line this one took
// (lines swapped, a clock moved): it stays, loose, for the clock that
// holds its punches; and a record of no configured line, whose clock may
// have been taken out, stays as it is. `reloj.tomado` learns which record
// the clock took, if any. A record whose read the clock's memory showed to
// be its own (`probado`: where that read ended) is its own.
std::optional<FichadasSinBorrar> ElegirPorLoQueTiene(const Entorno& entorno, RelojSinBorrar& reloj,
                                                     ConsultaSinBorrar& consulta, const PrimerasFichadas& primeras,
                                                     bool completa, const std::optional<AnilloSinBorrar>& probado,
                                                     ResultadoCaptura& r) {
  std::optional<FichadasSinBorrar>& propio = consulta.registro;
  if (propio && ((probado && propio->anillo && MismaLectura(*propio->anillo, *probado)) || primeras.Tiene(*propio))) {
    reloj.tomado = consulta.clave;
    if (propio->linea != reloj.linea) NombrarConSuLinea(entorno, reloj, *propio, r);
    return std::move(propio);
  }
  for (FichadasSinBorrar& otro : consulta.otros) {
    const int coinciden = primeras.Coinciden(otro);
    if (coinciden == 0) continue;
    // One punch alone does not tell whose a record of another line is when
    // another clock reports the serial: a person who punched both clocks in
    // the same minute leaves the same punch on each. Taken, it would skip
    // this clock's punch as saved; left, the punch is written, and said.
    // Unless the record names this clock, by a location no other configured
    // clock of the serial has, wherever its line went (DeSuReloj): then it
    // is no other clock's.
    if (coinciden < 2 && !reloj.otras.empty() && !DeSuReloj(otro, reloj)) {
      if (r.registroDanado == DanoSinBorrar::Ninguno) r.registroDanado = DanoSinBorrar::Indistinto;
      continue;
    }
    reloj.tomado = ClaveSinBorrar(otro);
    if (coinciden >= 2) VinoDeLinea(entorno, reloj, otro.linea, r);
    NombrarConSuLinea(entorno, reloj, otro, r);
    if (otro.aviso == AvisoSinBorrar::VersionAnterior && r.registroDanado == DanoSinBorrar::Ninguno)
      r.registroDanado = DanoSinBorrar::VersionAnterior;
    return std::move(otro);
  }
  if (!propio) return std::nullopt;
  const bool deSuLinea = propio->linea == reloj.linea;
  // After an acknowledged erase at which the clock said it still held
  // records (the last saved ones, whose acknowledgement it never saw, or
  // punches made since its read began), a whole read whose first punches
  // are as many made while that session ran shows it held none of the
  // saved ones. Otherwise the clock on the line may be another of the
  // serial (a loaner) while the record's own is away with them: the record
  // is as one whose erase no clock acknowledged (below).
  // Only its own clock's read tells: another clock of the serial put on its
  // line (its location tells it apart) may have punches of that time too.
  // The record of the line a clock alone with its serial was on before its
  // line was edited is its own as well (DeSuReloj), and is as the record
  // of its line.
  const bool deSuReloj = DeSuReloj(*propio, reloj);
  const bool movido = deSuReloj && !deSuLinea;
  const bool disipada = deSuReloj && completa && propio->conservadas &&
                        ConservadasDisipadas(*propio->conservadas, primeras.Leidas(), entorno.tiempo.Ahora());
  if (disipada) {
    GrabarTrace(entorno, "Reloj " + reloj.serie + ": sus primeras " + std::to_string(propio->conservadas->cantidad) +
                             " fichadas, las que informaba tras el borrado anterior, se hicieron durante aquella "
                             "sesi\xF3n: no conserva ninguna de las guardadas");
    propio->conservadas.reset();
  }
  // Alone with its serial, the clock erased them, as it acknowledged. One
  // that did not acknowledge their erase (or was not sent one, or said it
  // still held some) may have done it, or may be another clock of the
  // serial put on the line while the record's own is away, its memory
  // whole: the record stays, loose, for the clock that holds its punches.
  // (A read cut short before the end of a record that keeps no punch one by
  // one, as earlier versions wrote them, cannot tell: it takes it, and
  // writes nothing it may speak of.) After an erase it acknowledged, a clock
  // whose serial is not known yet beside it is no reason to keep it either
  // (VistoPorTodos): only a clock known to report the serial may be the
  // record's own, lines swapped.
  const bool sinSaber = !completa && propio->quedadas.empty() &&
                        primeras.Leidas().size() < static_cast<size_t>(propio->registros);
  const bool suyo = (reloj.otras.empty() && (reloj.linea.empty() || sinSaber)) ||
                    (reloj.deSuSerie.empty() && propio->borradoAcusado && !propio->conservadas);
  if ((deSuLinea || movido) && suyo) {
    if (movido)
      GrabarTrace(entorno, "Reloj " + reloj.serie + ": el registro de la l\xEDnea " + TextoDeLog(propio->linea) +
                               ", en la que estaba antes de que se cambiara, es el suyo");
    reloj.tomado = consulta.clave;
    return std::move(propio);
  }
  // A read that gave nothing before it was cut short cannot tell.
  if (primeras.Leidas().empty() && !completa) return std::nullopt;
  reloj.tomado = std::string();
  if (!deSuLinea) return std::nullopt;
  const bool otros = !reloj.otras.empty();
  GrabarTrace(entorno, "Reloj " + reloj.serie + ": sus primeras fichadas no son las guardadas en el registro de su "
                           "l\xEDnea, que puede ser de " +
                           (otros ? "otro reloj con ese n\xFAmero de serie" : "un reloj que no est\xE1 en ella") +
                           (propio->conservadas ? " (tras su borrado inform\xF3 que conservaba " +
                                                      std::to_string(propio->conservadas->cantidad) + " registros)"
                                                : std::string()) +
                           ": se conserva sin l\xEDnea");
  // What the read showed of the count is the record's, before it goes loose.
  if (disipada && !CambiarSinBorrar(entorno, reloj, [](FichadasSinBorrar& x) {
        const bool tenia = x.conservadas.has_value();
        x.conservadas.reset();
        return tenia;
      }))
    r.registroNoGrabado = true;
  // Without the program's erase the clock was erased by other means, or is
  // not the one the record is of: as ever, that is said.
  if (!otros && !propio->borradoPropio) {
    GrabarTrace(entorno, kTraceNoCoinciden + reloj.serie + kTraceNoCoincidenFin);
    r.registroDescartado = true;
  }
  if (!SoltarSinBorrar(entorno, reloj)) r.registroNoGrabado = true;
  return std::nullopt;
}

// The same, after the loose records whose punches the clock's whole read
// shows it does not hold learn it (NoLasTieneSinBorrar): one every clock of
// its serial has now shown so goes before a save that loosens another
// counts it against the bound.
std::optional<FichadasSinBorrar> RegistroDelReloj(const Entorno& entorno, RelojSinBorrar& reloj,
                                                  ConsultaSinBorrar& consulta, const PrimerasFichadas& primeras,
                                                  bool completa, const std::optional<AnilloSinBorrar>& probado,
                                                  ResultadoCaptura& r) {
  std::vector<std::string> noLasTiene;
  if (completa)
    for (const FichadasSinBorrar& o : consulta.otros) {
      if (!DeNingunReloj(o, reloj) || primeras.Tiene(o)) continue;
      // Its clock acknowledged the erase and said it held none after it:
      // any clock's read that does not give them shows it.
      if (o.suelto && !o.vistoPor.empty()) {
        noLasTiene.push_back(ClaveSinBorrar(o));
        continue;
      }
      // The same of a record of a line no configured clock has that names
      // this clock (its line edited by hand since: DeSuReloj): its own
      // clock's read shows it, as of the record of its line, which then
      // waits loose for the other clocks of the serial to show it too.
      if (!o.suelto && o.borradoAcusado && FichadasQuePuedenVolver(o) == 0 && DeSuReloj(o, reloj)) {
        noLasTiene.push_back(ClaveSinBorrar(o));
        continue;
      }
      // Its clock said it still held records after it, and was left loose
      // all the same (a read cut short, another record taken), or its line
      // was edited since: its own clock's read whose first punches, as
      // many, were made while that session ran shows it held none of the
      // saved ones, whatever road kept the record.
      if (!o.borradoAcusado || !o.conservadas || !DeSuReloj(o, reloj) ||
          !ConservadasDisipadas(*o.conservadas, primeras.Leidas(), entorno.tiempo.Ahora()))
        continue;
      GrabarTrace(entorno, "Reloj " + reloj.serie + ": sus primeras " + std::to_string(o.conservadas->cantidad) +
                               " fichadas, las que informaba tras el borrado del registro " +
                               (o.suelto ? std::string("que se conserva sin l\xEDnea")
                                         : "de la l\xEDnea " + TextoDeLog(o.linea) + ", en la que estaba antes") +
                               ", se hicieron durante aquella sesi\xF3n: no conserva ninguna de sus guardadas");
      noLasTiene.push_back(ClaveSinBorrar(o));
    }
  if (!NoLasTieneSinBorrar(entorno, reloj, noLasTiene)) r.registroNoGrabado = true;
  return ElegirPorLoQueTiene(entorno, reloj, consulta, primeras, completa, probado, r);
}

// How many of the read's first punches are punches of the drops said
// (`descartados`) that may come back: the most any of them gives; those
// they are of in `vueltos`.
int DescartadasAlComienzo(const PrimerasFichadas& primeras, const std::vector<SueltoDescartado>& descartados,
                          std::vector<SueltoDescartado>& vueltos) {
  int n = 0;
  for (const SueltoDescartado& d : descartados) {
    int dudosas = 0;
    const int suyas = std::max(primeras.Quedadas(d.quedadas, dudosas), dudosas);
    if (suyas == 0) continue;
    vueltos.push_back(d);
    n = std::max(n, suyas);
  }
  return n;
}

// Every step of the capture the record speaks of was done: its clock may
// have been sent the erase.
bool CapturaTerminada(const FichadasSinBorrar& r) {
  return r.etapa == EtapaSinBorrar::Ninguna && r.enHistorico == r.registros && r.enArchivo == r.registros &&
         r.quedadas.size() == static_cast<size_t>(r.registros);
}

// The punches from `desde` on, as the record keeps each one.
std::vector<FichadaQuedada> Quedadas(const std::vector<FichadaLeida>& leidas, const std::vector<bool>& anteriores,
                                     size_t desde) {
  std::vector<FichadaQuedada> q;
  for (size_t i = desde; i < leidas.size(); ++i)
    q.push_back({ResumenFichada(leidas[i]), i < anteriores.size() && anteriores[i]});
  return q;
}

}  // namespace

std::string SerieDeSeparacion(std::string_view archivoFichadas, std::string_view serieReloj, bool detrasDeModulo) {
  if (NombradoParaSeparacion(archivoFichadas, serieReloj)) return std::string(serieReloj);
  if (detrasDeModulo && NombradoParaSeparacion(archivoFichadas, kDireccionModulos))
    return std::string(kDireccionModulos);
  return "";
}

ResultadoCaptura AsegurarCaptura(ContextoCaptura& cx, const CapturaReloj& c) {
  const Entorno& entorno = cx.entorno;
  ResultadoCaptura r;
  r.archivoFichadas = c.registro[campo::ArchivoRegistraciones];
  const int leidas = static_cast<int>(c.leidas.size());

  // What an earlier session saved of this clock's punches and did not erase.
  RelojSinBorrar reloj = c.RelojDelRegistro();
  const std::string serie = reloj.serie;
  // The capture's saves know the file as its read found it and as they
  // left it: they need not read it again.
  if (!reloj.conocido) reloj.conocido = std::make_shared<ConocidoSinBorrar>();
  FichadasSinBorrar nuevo;
  nuevo.serie = serie;
  std::vector<AgregadoAnunciado> hechos;
  EtapaSinBorrar pendiente = EtapaSinBorrar::Ninguna;
  int pendienteHasta = 0;
  std::string haciaPerdidas;
  ConsultaSinBorrar consulta;
  if (!serie.empty()) consulta = ConsultarSinBorrar(entorno, reloj);
  r.registroDanado = consulta.dano;
  r.porQueDanado = consulta.detalle;
  r.archivoRegistro = serie.empty() ? std::string() : consulta.archivo;
  const PrimerasFichadas primeras(c.leidas, consulta);
  std::optional<FichadasSinBorrar> previo = RegistroDelReloj(entorno, reloj, consulta, primeras, c.completa,
                                                            c.anilloProbado ? c.anillo : std::nullopt, r);
  // A whole read of a clock that holds no punch: none of those saved is in
  // it, and nothing is written, so nothing can be written twice.
  if (previo && c.completa && leidas == 0) {
    if (!previo->perdidasPorQuitar.empty()) QuitarDePerdidas(entorno, reloj, previo->perdidasPorQuitar);
    GrabarTrace(entorno, "Reloj " + serie + ": no tiene fichadas; se quita el registro de las guardadas sin borrar");
    if (!OlvidarSinBorrar(entorno, reloj)) r.registroNoGrabado = true;
    previo.reset();
  }
  // A clock that erased the first of the punches a record speaks of, or
  // all of them: its first punches that are the last ones saved are
  // skipped, as saved. So for a record left by an erase, and for one of a
  // capture made whole whose clock is no longer first the same.
  if (previo && !previo->quedadas.empty() && (previo->registros == 0 || !DelComienzo(*previo, c.leidas))) {
    const bool tras = previo->registros == 0;
    if (tras || CapturaTerminada(*previo)) {
      // A read cut short cannot tell how far they go: it writes nothing.
      if (!c.completa) return r;
      int dudosas = 0;
      const int quedadas = primeras.Quedadas(previo->quedadas, dudosas);
      GrabarTrace(entorno, "Reloj " + serie + ": " + std::to_string(quedadas) + " de sus primeras fichadas son " +
                               (tras ? "las guardadas antes del \xFAltimo borrado"
                                     : "las \xFAltimas guardadas en una sesi\xF3n que no lleg\xF3 a registrar el borrado"));
      if (dudosas > 0) {
        GrabarTrace(entorno, "Reloj " + serie + ": " + std::to_string(dudosas) +
                                 " fichadas m\xE1s son iguales a otras guardadas que el reloj pudo volver a hacer: "
                                 "se escriben");
        r.igualesEscritas = dudosas;
      }
      // None of them first, after the program's own erase of them: it took
      // them all.
      if (quedadas > 0 || tras || previo->borradoPropio) {
        FichadasSinBorrar p;
        p.serie = serie;
        p.registros = p.enHistorico = p.enArchivo = quedadas;
        p.resumen = ResumenFichadas(c.leidas, static_cast<size_t>(quedadas));
        previo = std::move(p);
      }
    }
  }
  if (previo) {
    // Lines the punch file got must leave the lost-punch file, whatever the
    // clock holds now.
    if (!previo->perdidasPorQuitar.empty()) QuitarDePerdidas(entorno, reloj, previo->perdidasPorQuitar);
    if (DelComienzo(*previo, c.leidas)) {
      nuevo.enHistorico = previo->enHistorico;
      nuevo.enArchivo = previo->enArchivo;
      pendiente = previo->etapa;
      pendienteHasta = previo->hasta;
      hechos = previo->agregados;
      haciaPerdidas = previo->enPerdidas;
    } else if (!c.completa && leidas < previo->registros) {
      // A read cut short of the punches the record speaks of cannot tell
      // whether they are the same: it writes nothing, the clock keeps them
      // all, and the record stays for a read that gets further.
      return r;
    } else {
      GrabarTrace(entorno, kTraceNoCoinciden + serie + kTraceNoCoincidenFin);
      r.registroDescartado = true;
      if (!OlvidarSinBorrar(entorno, reloj)) r.registroNoGrabado = true;
    }
  }
  // A run that stopped while it put the punch file's step in the lost-punch
  // file: when the clock's lines there are those it was writing, the step
  // is done, and they go back to the punch file with the clock's other
  // lost lines, not beside the same punches read again.
  if (pendiente == EtapaSinBorrar::Archivo && !haciaPerdidas.empty() &&
      ResumenPerdidas(LeerPerdidas(entorno, reloj).propias) == haciaPerdidas) {
    GrabarTrace(entorno, "Reloj " + serie + ": " + std::to_string(pendienteHasta - nuevo.enArchivo) +
                             " fichadas guardadas en una sesi\xF3n que no termin\xF3 ya est\xE1n en " +
                             std::string(kArchivoPerdidas));
    nuevo.enArchivo = pendienteHasta;
    pendiente = EtapaSinBorrar::Ninguna;
    hechos.clear();
  }
  nuevo.registros = leidas;
  nuevo.resumen = ResumenFichadas(c.leidas, c.leidas.size());
  nuevo.quedadas = Quedadas(c.leidas, c.anteriores, 0);
  nuevo.anillo = c.anillo;
  nuevo.borradoPropio = c.borradoPropio;
  std::optional<RegistroCaptura> registro;
  if (!serie.empty() && leidas > 0) registro.emplace(entorno, reloj, nuevo, std::move(hechos));
  RegistroCaptura* reg = registro ? &*registro : nullptr;
  r.yaGuardadas = c.completa ? nuevo.enArchivo : 0;
  // Punches of a record dropped while they could come back, given first:
  // they are written again, as the drop said, and the drop keeps that to
  // be said.
  std::vector<SueltoDescartado> vueltos;
  const int descartadas = c.completa ? DescartadasAlComienzo(primeras, consulta.descartados, vueltos) : 0;
  const int escritasOtraVez = std::max(0, descartadas - r.yaGuardadas);
  if (reg != nullptr && escritasOtraVez > 0)
    reg->AlEscribirVueltas(VueltaDeDescartes(entorno, reloj, vueltos, escritasOtraVez), descartadas);
  // What the record still owes is written as the capture ends.
  auto fin = [&entorno, &reloj, &vueltos, escritasOtraVez, reg](ResultadoCaptura x) {
    if (reg != nullptr) {
      reg->Cerrar();
      x.registroNoGrabado = x.registroNoGrabado || reg->NoGrabado();
    }
    if (x.seguro && !vueltos.empty()) {
      x.descartadasEscritas = escritasOtraVez;
      // Not noted with the punches (none was written, or that write failed).
      if ((reg == nullptr || !reg->VueltaAnotada()) && !DescartesVueltos(entorno, reloj, vueltos, escritasOtraVez))
        GrabarTrace(entorno, "Reloj " + reloj.serie + ": no se pudo anotar en " + ArchivoSinBorrar(reloj.serie) +
                                 " que volvieron las fichadas de un registro descartado");
    }
    return x;
  };

  // A step a stopped session left half done is finished first, over the
  // same punches, so that what it made already is known and not repeated.
  if (pendiente == EtapaSinBorrar::Historico) {
    r.historico = PasoHistorico(cx, c, reg, nuevo.enHistorico, pendienteHasta);
    nuevo.enHistorico = pendienteHasta;
  }
  if (r.historico) r.historico = PasoHistorico(cx, c, reg, nuevo.enHistorico, leidas);
  if (reg != nullptr && reg->NoGrabado()) r.registroNoGrabado = true;
  // Without its history lines a capture is not safe: nothing else is
  // written, and the clock keeps its punches.
  if (!c.completa || !r.historico) return fin(r);

  if (pendiente == EtapaSinBorrar::Archivo) {
    const ResultadoCaptura antes = PasoArchivo(cx, c, reg, nuevo.enArchivo, pendienteHasta);
    if (!antes.seguro) return fin(antes);
    nuevo.enArchivo = pendienteHasta;
    const ResultadoCaptura ahora = PasoArchivo(cx, c, reg, nuevo.enArchivo, leidas);
    ResultadoCaptura total = ahora;
    Sumar(total, antes);
    total.historico = r.historico;
    total.yaGuardadas = r.yaGuardadas;
    total.registroDescartado = r.registroDescartado;
    total.igualesEscritas = r.igualesEscritas;
    total.registroDanado = r.registroDanado;
    total.porQueDanado = r.porQueDanado;
    total.archivoRegistro = r.archivoRegistro;
    total.registroNoGrabado = r.registroNoGrabado;
    return fin(total);
  }
  ResultadoCaptura a = PasoArchivo(cx, c, reg, nuevo.enArchivo, leidas);
  a.historico = r.historico;
  a.yaGuardadas = r.yaGuardadas;
  a.registroDescartado = r.registroDescartado;
  a.igualesEscritas = r.igualesEscritas;
  a.registroDanado = r.registroDanado;
  a.porQueDanado = r.porQueDanado;
  a.archivoRegistro = r.archivoRegistro;
  a.registroNoGrabado = r.registroNoGrabado;
  return fin(a);
}

bool BorradoPorEnviar(const Entorno& entorno, const RelojSinBorrar& reloj,
                      const std::function<void(AnilloSinBorrar&)>& horas) {
  if (reloj.serie.empty()) return true;
  return CambiarSinBorrar(entorno, reloj, [&horas](FichadasSinBorrar& r) {
    const std::optional<AnilloSinBorrar> antes = r.anillo;
    if (r.anillo && horas) horas(*r.anillo);
    if (r.borradoPropio && r.anillo == antes) return false;
    r.borradoPropio = true;
    return true;
  });
}

bool BorradoConfirmado(const Entorno& entorno, const RelojSinBorrar& reloj) {
  return reloj.serie.empty() || OlvidarSinBorrar(entorno, reloj);
}

int QuedadasAlComienzo(const std::vector<FichadaQuedada>& quedadas, const std::vector<FichadaLeida>& leidas,
                       int& dudosas) {
  std::vector<std::string> resumenes;
  for (size_t i = 0; i < leidas.size() && i < quedadas.size(); ++i) resumenes.push_back(ResumenFichada(leidas[i]));
  return QuedadasEnResumenes(quedadas, resumenes, dudosas);
}

bool TrasBorrado(const Entorno& entorno, const RelojSinBorrar& reloj, const std::vector<FichadaLeida>& leidas,
                 const std::vector<bool>& anteriores, size_t desde, const std::string& motivo,
                 const std::optional<AnilloSinBorrar>& anillo, bool acusado,
                 const std::optional<ConservadasTrasBorrado>& conservadas) {
  const std::string& serieReloj = reloj.serie;
  if (serieReloj.empty()) return true;
  const size_t pueden = desde < leidas.size() ? leidas.size() - desde : 0;
  const std::string lectura = " d\xF3nde termin\xF3 la lectura del anillo";
  GrabarTrace(entorno, "Reloj " + std::string(serieReloj) + ": tras el borrado " + motivo + ": " +
                           (pueden > 0  ? "se recuerdan las \xFAltimas " + std::to_string(pueden) +
                                             " fichadas guardadas" + (anillo ? " y" + lectura : std::string())
                            : anillo ? "se recuerda" + lectura + ", ninguna de las fichadas guardadas"
                                     : std::string("no se recuerda ninguna de las fichadas guardadas")));
  if (pueden == 0 && !anillo) return OlvidarSinBorrar(entorno, reloj);
  FichadasSinBorrar r;
  r.serie = std::string(serieReloj);
  r.resumen = ResumenFichadas(leidas, 0);
  r.quedadas = Quedadas(leidas, anteriores, desde);
  r.anillo = anillo;
  r.borradoPropio = true;
  r.borradoAcusado = acusado;
  if (acusado) r.conservadas = conservadas;
  return GuardarSinBorrar(entorno, reloj, r);
}

bool ConservadasDisipadas(const ConservadasTrasBorrado& k, const std::vector<FichadaLeida>& leidas,
                          const FechaHora& cerca) {
  if (k.cantidad < 1 || k.desde.empty() || k.hasta.empty() || leidas.size() < static_cast<size_t>(k.cantidad))
    return false;
  const int anio = AnioDelSello(k.hasta, cerca);
  return std::all_of(leidas.begin(), leidas.begin() + k.cantidad,
                     [&](const FichadaLeida& f) { return SelloEntre(k.desde, SelloDeFichada(f), k.hasta, anio); });
}

bool HechaAntes(const FichadaLeida& f, std::string_view reloj) { return SelloAntes(SelloDeFichada(f), reloj); }

bool SelloAntes(std::string_view sello, std::string_view reloj) {
  auto digitos = [](std::string_view t) {
    return t.size() == 8 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  };
  if (!digitos(sello) || !digitos(reloj)) return false;
  // Without a year, of two months more than half a year apart the nearer
  // year is taken: a stamp far later in the calendar is last year's, one
  // far earlier next year's (a clock set back across the new year makes
  // January's minutes again in December).
  const auto mesSello = ValorCampo(sello.substr(0, 2));
  const auto mesReloj = ValorCampo(reloj.substr(0, 2));
  if (mesSello > mesReloj + 6) return true;
  if (mesSello + 6 < mesReloj) return false;
  return sello < reloj;
}

std::string HoraDeComando(std::string_view comando) {
  if (comando.size() != 14 || comando[0] != '1' ||
      !std::all_of(comando.begin(), comando.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return {};
  return std::string(comando.substr(3, 4)) + std::string(comando.substr(8, 4));
}

bool PuestaEnHoraSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj, std::string_view hora,
                           std::string_view relojAntes, const std::vector<FichadaLeida>& conocidas) {
  const std::string& serieReloj = reloj.serie;
  if (serieReloj.empty()) return true;
  // Punches kept from before this session's read were made before the
  // clock's time as it found it: a set to that time or later cannot make
  // one of them again.
  const bool haciaAtras = !SelloAntes(relojAntes, hora) && !(relojAntes == hora && !hora.empty());
  int marcadas = 0;
  const auto marcar = [&](FichadasSinBorrar& r) {
    const int antes = marcadas;
    for (FichadaQuedada& q : r.quedadas) {
      if (!q.anterior) continue;
      const auto conocida = std::find_if(conocidas.begin(), conocidas.end(),
                                         [&](const FichadaLeida& f) { return ResumenFichada(f) == q.resumen; });
      const bool puedeVolver = conocida != conocidas.end() ? !HechaAntes(*conocida, hora) : haciaAtras;
      if (!puedeVolver) continue;
      q.anterior = false;
      ++marcadas;
    }
    return marcadas > antes;
  };
  // The record the clock reads as its own is marked where it stands: one
  // of no configured line that it only may be does not become its own. But
  // as it may be, a punch the clock makes again must not be taken for one
  // of its saved punches either.
  const bool propio = CambiarSinBorrar(entorno, reloj, marcar);
  const bool grabado = CambiarSueltosSinBorrar(entorno, reloj, marcar) && propio;
  if (marcadas > 0)
    GrabarTrace(entorno, "Reloj " + std::string(serieReloj) + " puesto en hora (" + TextoDeLog(hora) + "): " +
                             std::to_string(marcadas) +
                             " fichadas guardadas que puede conservar pueden repetirse iguales; si vuelven, se "
                             "escriben");
  return grabado;
}

void SinFichadasEnReloj(const Entorno& entorno, const RelojSinBorrar& reloj) {
  const std::string& serieReloj = reloj.serie;
  if (serieReloj.empty()) return;
  const ConsultaSinBorrar c = ConsultarSinBorrar(entorno, reloj);
  const bool deSuLinea = c.registro && c.registro->linea == reloj.linea;
  // An erase that was not confirmed was done after all, or the clock was
  // erased by other means.
  if (deSuLinea)
    GrabarTrace(entorno, "El reloj " + std::string(serieReloj) +
                             " ya no tiene las fichadas guardadas sin borrar en una sesi\xF3n anterior: se borraron");
  // A record the clock no longer needs goes, whole or not: with no punch
  // in the clock nothing can be written twice. One that may be another
  // clock's stays (SoltarSinBorrar).
  if (c.registro || c.dano != DanoSinBorrar::Ninguno) SoltarSinBorrar(entorno, reloj);
}

}  // namespace vw
