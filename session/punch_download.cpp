#include "session/punch_download.h"

#include <system_error>

#include "config/clock_options.h"
#include "config/configured_clock.h"
#include "core/logs.h"
#include "link/memory.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/canteen_suffix.h"
#include "punches/capture_line.h"
#include "punches/daily_files.h"
#include "punches/module_image_decoder.h"
#include "punches/punch_output.h"
#include "session/capture_files.h"
#include "session/memory_fault.h"
#include "session/record_layouts.h"
#include "session/ring_reader.h"

namespace vw {

namespace {

bool LeeRegistroPorRegistro(Modelo modelo) {
  return Rasgos(modelo).lectura == LecturaFichadas::RegistroPorRegistro;
}

// The history lines of a read, flushed in batches so that the punches read
// before a failure are on disk.
class Historico {
 public:
  explicit Historico(DialogoReloj& d) : d_(d) {}
  void Agregar(const std::string& linea) {
    pendientes_.push_back(linea);
    if (pendientes_.size() >= kLoteHistorico) Volcar();
  }
  void Volcar() {
    if (!AgregarHistorico(d_.e().entorno, d_.e().ajustes.DirectorioACU, pendientes_)) ok_ = false;
    pendientes_.clear();
  }
  bool Ok() const { return ok_; }

 private:
  DialogoReloj& d_;
  std::vector<std::string> pendientes_;
  bool ok_ = true;
};

// What one read gathered.
struct Lectura {
  int cantidad = 0;                     // the count of the read
  std::vector<std::string> captura;     // lines read in this download, in order
  std::vector<std::string> rechazadas;  // impossible dates
  bool registroPorRegistro = false;
};

void BorrarCaptura(const Entorno& entorno) {
  std::error_code ec;
  std::filesystem::remove(entorno.Archivo(kArchivoCaptura), ec);
}

void FinDescarga(DialogoReloj& d) {
  d.cx.vista.Archivo("");
  FinPaso(d);
}

// A read that cannot go on: the dialogue fails, what was read stays in the
// history file, nothing else is written and nothing will be erased.
void FallarDescarga(DialogoReloj& d, Historico& historico, const std::string& motivo) {
  historico.Volcar();
  d.cx.vista.Estado(motivo);
  d.RespuestaOk = false;
  Fallar(d, motivo);
  BorrarCaptura(d.e().entorno);
  FinDescarga(d);
}

// The operator's abort: what was read stays in the history file.
void AbandonarDescarga(DialogoReloj& d, Historico& historico) {
  historico.Volcar();
  Fallar(d, "abandonado por el operador durante la lectura de fichadas");
}

std::vector<std::string> LineasMenuComedor(DialogoReloj& d) {
  if (!Rasgos(d.s().ModeloReloj).comedor || (d.Opciones() & OpcionEquipoComedor) == 0) return {};
  auto lineas = LeerLineas(d.e().entorno.Archivo(kArchivoMenusComedor));
  return lineas ? *lineas : std::vector<std::string>{};
}

// Record by record: one answer frame per record after the command "0".
bool LeerRegistros(DialogoReloj& d, Historico& historico, Lectura& l, int ancho,
                   const std::string& campoReloj, const std::vector<std::string>& menus) {
  const Entorno& entorno = d.e().entorno;
  const FechasPc pc = FechasParaAnio(entorno.tiempo.Ahora());
  const int total = static_cast<int>(d.m().FichadasEnReloj);
  std::string previo = d.m().UltimoBorrado;
  l.registroPorRegistro = true;
  for (int i = 1; i <= total; ++i) {
    if (Abortado(d)) {
      AbandonarDescarga(d, historico);
      return false;
    }
    std::string respuesta;
    if (!RecibirDialogo(d, "0", ancho + 13, respuesta)) {
      if (Abortado(d)) {
        AbandonarDescarga(d, historico);
        return false;
      }
      FallarDescarga(d, historico, d.t()[i == 1 ? 450 : 538]);
      return false;
    }
    ++l.cantidad;
    d.cx.vista.PasanDatos(l.cantidad, 18, 1);
    const std::string datos = respuesta.substr(1, static_cast<size_t>(ancho + 10));
    const RegistroFrame r = DecodificarRegistro(datos, ancho, campoReloj, pc);
    if (i > 1 && FueraDeSecuencia(r.sello, previo)) {
      d.DumpPendiente = true;
      d.MotivoDump = d.t()[525];
      AnotarFueraDeSecuencia(entorno, l.cantidad, datos);
    }
    previo = r.sello;
    historico.Agregar(r.linea);
    if (ValidarFyH(r.fechaHora))
      l.captura.push_back(r.linea + SufijoComedorRegistro(menus, r.codigo));
    else
      l.rechazadas.push_back(r.linea);
    d.cx.vista.Progreso(std::min(100, 100 * i / total));
  }
  return true;
}

// The NW ring, from the transmit pointer to the end pointer the opening read.
bool LeerAnilloNw(DialogoReloj& d, Historico& historico, Lectura& l, int ancho,
                  const std::string& campoReloj) {
  const auto segmentos = SegmentosAnilloNw(d.anilloNw.transmision, d.anilloNw.fin);
  const int64_t total = BytesSegmentos(segmentos);
  if (total % 6 != 0) {
    FallarDescarga(d, historico, "anillo de fichadas con un registro incompleto");
    return false;
  }
  std::string texto;
  int64_t leidos = 0;
  int bloques = 0;
  for (const SegmentoMemoria& s : segmentos) {
    std::string parte;
    for (int64_t a = s.desde; a <= s.desde + s.bytes - 1; a += 16) {
      if (Abortado(d)) {
        AbandonarDescarga(d, historico);
        return false;
      }
      std::string hex;
      if (!LeerBloqueDialogo(d, a, hex)) {
        if (Abortado(d)) {
          AbandonarDescarga(d, historico);
          return false;
        }
        FallarDescarga(d, historico, "bloque " + DireccionHex16(a) + " del anillo ilegible");
        return false;
      }
      parte += BytesDeHex(hex);
      if (static_cast<int64_t>(parte.size()) > s.bytes) parte.resize(static_cast<size_t>(s.bytes));
      d.cx.vista.PasanDatos(++bloques, 18, 1);
      leidos = static_cast<int64_t>(texto.size() + parte.size());
      d.cx.vista.Progreso(static_cast<int>(leidos * 100 / total));
    }
    texto += parte;
  }
  d.cx.vista.MostrarEnvio(false);
  d.cx.vista.Progreso(0);
  const DecodificacionNw dec = DecodificarAnilloNw(texto, d.anilloNw.anio, d.anilloNw.mes, ancho, campoReloj);
  d.AnioFichada = dec.anio;
  d.MesFichada = dec.mes;
  for (const LineaNw& n : dec.lineas) {
    historico.Agregar(n.linea);
    // The NW records carry no check of their own: a date that cannot exist
    // is kept out of the punch file as for the other clocks.
    if (ValidarFyH(n.fechaHora))
      l.captura.push_back(n.linea);
    else
      l.rechazadas.push_back(n.linea);
    ++l.cantidad;
  }
  d.m().FichadasEnReloj = l.cantidad;
  d.cx.vista.Acumuladas(Trim(Str(static_cast<int64_t>(l.cantidad))));
  return true;
}

// A clock behind an Ethernet module: its memory 0x8000-0xFFFF, decoded.
bool LeerImagenModulo(DialogoReloj& d, Historico& historico, Lectura& l) {
  const Entorno& entorno = d.e().entorno;
  std::string imagenes[2];
  int bloques = 0;
  for (int mitad = 0; mitad < 2; ++mitad) {
    const int64_t base = mitad == 0 ? 0x8000 : 0xC000;
    for (int64_t a = base; a < base + 0x4000; a += 16) {
      if (Abortado(d)) {
        AbandonarDescarga(d, historico);
        return false;
      }
      std::string hex;
      if (!LeerBloqueDialogo(d, a, hex)) {
        if (Abortado(d)) {
          AbandonarDescarga(d, historico);
          return false;
        }
        FallarDescarga(d, historico, "bloque " + DireccionHex16(a) + " de la memoria del m\xF3" "dulo ilegible");
        return false;
      }
      d.cx.vista.PasanDatos(++bloques, 18, 1);
      imagenes[mitad] += BytesDeHex(hex);
      d.cx.vista.Progreso(static_cast<int>((a - 0x8000) * 100 / 32768));
    }
  }
  if (!ReemplazarArchivo(entorno.Archivo(kArchivoMemoFich), imagenes[0] + imagenes[1]))
    d.resultado.avisos.push_back("no se pudo escribir MemoFich.dat");
  const ResultadoDecodificacion dec =
      DecodificarMemoria(ImagenDeBytes(imagenes[0]), ImagenDeBytes(imagenes[1]), d.s().ModeloReloj,
                         d.s().DireccionModulo, entorno.tiempo.Ahora());
  if (!dec.familiaConocida) {
    FallarDescarga(d, historico, "la memoria de un " + std::string(NombreModelo(d.s().ModeloReloj)) + " no se sabe leer");
    return false;
  }
  if (!dec.Completo()) {
    for (const std::string& p : dec.problemas) GrabarError(entorno, "DecodificarMemoria", 0, p);
    FallarDescarga(d, historico,
                   "memoria del m\xF3" "dulo con " + Trim(Str(static_cast<int64_t>(dec.cantidadProblemas))) +
                       " registros que no se pudieron leer");
    return false;
  }
  for (const std::string& linea : dec.lineas) {
    historico.Agregar(linea);
    l.captura.push_back(linea);
  }
  l.cantidad = dec.fichadas;
  d.m().FichadasEnReloj = l.cantidad;
  return true;
}

// Hands the capture to the punch-file writer; true when its lines are safe
// (in the punch file, or kept in the lost-punch file).
bool Entregar(DialogoReloj& d, const std::vector<std::string>& propias,
              const std::vector<std::string>& captura) {
  const Entorno& entorno = d.e().entorno;
  auto& s = d.s();
  const auto rutaCaptura = entorno.Archivo(kArchivoCaptura);
  if (!EscribirLineas(rutaCaptura, captura)) {
    Fallar(d, "no se pudo escribir " + std::string(kArchivoCaptura));
    return false;
  }
  const bool separacion = InStr(UCase(s.ArchivoFichadas), "SEP" + s.SerieReloj) > 0;
  ContextoEscritor cxw{entorno,
                       d.e().espera,
                       d.cx.escritor,
                       d.e().config.ConfiguracionArchivo[d.indice],
                       d.e().ajustes.TablaCambioCodigos,
                       d.e().ajustes.ArchivoFlagWriting,
                       d.cx.servicios.escritor};
  const ResultadoEscritura res = Pasar_A_Archivo_De_Proceso(cxw, kArchivoCaptura, s.ArchivoFichadas,
                                                            s.ModeloReloj, s.IdentReloj, s.EstadoReloj);
  d.RespuestaOk = true;
  bool seguro = false;
  if (res.ok) {
    seguro = true;
    if (separacion) {
      if (d.cx.servicios.Separar) {
        const ResultadoSeparacionSesion sep = d.cx.servicios.Separar(s.ArchivoFichadas);
        if (!sep.terminada) d.resultado.avisos.push_back("separaci\xF3n no terminada: " + sep.motivo);
      } else {
        d.resultado.avisos.push_back("separaci\xF3n no disponible: " + s.ArchivoFichadas + " queda sin separar");
      }
    }
    const ResultadoAcumulacion acu =
        AcumularPorDia(entorno, rutaCaptura, d.Opciones(), d.e().ajustes.DirectorioACU);
    if (!acu.ok)
      d.resultado.avisos.push_back(Trim(Str(static_cast<int64_t>(acu.lineasPerdidas))) +
                                   " fichadas no llegaron a los archivos diarios (quedan en el hist\xF3rico)");
    if (!QuitarDePerdidas(entorno, propias))
      d.resultado.avisos.push_back("no se pudo actualizar Perdidas.txt: sus l\xEDneas volver\xE1n a enviarse");
  } else {
    auto escritas = LeerLineas(rutaCaptura);
    if (GuardarCapturaEnPerdidas(entorno, propias, escritas ? *escritas : captura)) {
      seguro = true;
      d.resultado.enPerdidas = true;
      d.fallaSinCorte = "no se pudo escribir el archivo de fichadas " + s.ArchivoFichadas + " (" +
                        res.detalle + "): las fichadas quedan en Perdidas.txt";
    } else {
      Fallar(d, "no se pudo escribir el archivo de fichadas ni Perdidas.txt");
    }
  }
  BorrarCaptura(entorno);
  return seguro;
}

}  // namespace

std::string SufijoComedorRegistro(const std::vector<std::string>& menus, std::string_view codigo) {
  for (const std::string& m : menus) {
    if (Left(m, 2) != codigo) continue;
    const int64_t pesos = InStr(m, "$");
    const int64_t barra = InStr(m, "\\");
    if (pesos > 0 && barra > 0 && pesos < barra) return " " + Mid(m, pesos, barra - pesos);
    if (pesos > 0 && barra == 0) return " " + Mid(m, pesos);
    return {};
  }
  return {};
}

ResultadoSeparacionSesion EsperarSeparacion(FuenteTiempo& tiempo, BombaEventos& bomba,
                                      const std::function<bool()>& terminada, double segundos) {
  const int64_t inicio = tiempo.Milisegundos();
  const int64_t limite = static_cast<int64_t>(segundos * 1000);
  while (true) {
    bomba.Procesar();
    if (terminada()) return {true, ""};
    if (tiempo.Milisegundos() - inicio >= limite)
      return {false, "la separaci\xF3n no termin\xF3 en " + Trim(Str(static_cast<int64_t>(segundos))) + " segundos"};
    tiempo.Dormir(10);
  }
}

void DescargarFichadas(DialogoReloj& d) {
  auto& s = d.s();
  auto& vista = d.cx.vista;
  const Entorno& entorno = d.e().entorno;
  ResultadoEquipo& r = d.resultado;
  d.descargaEjecutada = true;
  r.descargaEjecutada = true;
  d.CantidadLeida = 0;
  Historico historico(d);

  if (Rasgos(s.ModeloReloj).lectura == LecturaFichadas::EventosHuella) {
    FallarDescarga(d, historico, "relojes de huella (MH): su lectura de fichadas a\xFAn no est\xE1 disponible");
    return;
  }
  // An NW clock whose ring block could not be read cannot say what it holds.
  if (d.EsNw() && !(d.anilloNw.leido)) {
    FallarDescarga(d, historico, "bloque de control del anillo ilegible");
    return;
  }
  if (d.m().FichadasEnReloj == 0) {
    vista.Estado("No hay registros");
    d.descargaSegura = true;
    r.fichadasAseguradas = true;
    return;
  }
  vista.MostrarCaptura(true);
  vista.Archivo(s.ArchivoFichadas);
  d.DumpPendiente = false;
  const std::vector<std::string> menus = LineasMenuComedor(d);

  const bool anilloVorn = d.e().ajustes.OptiIPMem && Rasgos(s.ModeloReloj).anilloEnMemoria;
  const bool modulo = d.EsModulo();
  const std::string campoReloj = CampoRelojNumerico(s.SerieReloj);
  if (!anilloVorn && !modulo && LeeRegistroPorRegistro(s.ModeloReloj)) {
    if (!Enviar(d, "0")) {
      if (Abortado(d)) return AbandonarDescarga(d, historico);
      return FallarDescarga(d, historico, d.t()[539]);
    }
  }
  const int64_t inicio = entorno.tiempo.Milisegundos();
  vista.Estado(d.t()[522]);
  const int ancho = AnchoTarjeta(s.ModeloReloj, s.DigitosTarjeta, LeerReloj(d.guardado()).formato);
  vista.Progreso(0);
  EsperaComunica(d, 0.5);
  vista.MostrarEnvio(true);
  BorrarCaptura(entorno);

  // Lost lines of this clock go first; they leave Perdidas.txt only once
  // this capture is safe.
  Perdidas perdidas;
  if (!modulo) perdidas = LeerPerdidas(entorno, s.SerieReloj);

  Lectura l;
  bool leido = false;
  if (anilloVorn) {
    LecturaAnillo a = Capture_Memoria_de_PtXmt_a_PtFin(d, static_cast<int>(d.m().FichadasEnReloj));
    if (Abortado(d)) return AbandonarDescarga(d, historico);
    if (!a.ok) return FallarDescarga(d, historico, "anillo de fichadas: " + a.motivo);
    for (const std::string& h : a.historico) historico.Agregar(h);
    l.captura = std::move(a.captura);
    l.rechazadas = std::move(a.rechazadas);
    l.cantidad = a.contados;
    leido = true;
  } else if (modulo) {
    leido = LeerImagenModulo(d, historico, l);
  } else if (LeeRegistroPorRegistro(s.ModeloReloj)) {
    leido = LeerRegistros(d, historico, l, ancho, campoReloj, menus);
  } else if (d.EsNw()) {
    leido = LeerAnilloNw(d, historico, l, ancho, campoReloj);
  } else {
    leido = true;  // a model whose punches this program does not know how to read
  }
  if (!leido) return;
  vista.MostrarEnvio(false);
  d.CantidadLeida = l.cantidad;

  const double segundos = static_cast<double>(entorno.tiempo.Milisegundos() - inicio) / 1000.0;
  d.m().MinutosTransmision = static_cast<int64_t>(segundos / 60);
  d.m().SegundosTransmision = RedondeoBancario(segundos) % 60;
  if (!d.cx.sesion.HayCapturasProgramadas && !d.e().interruptores.Minimizado) d.e().vista.Pitido();
  historico.Volcar();

  if (l.cantidad != d.m().FichadasEnReloj) {
    FallarDescarga(d, historico,
                   "lectura incompleta: " + Trim(Str(static_cast<int64_t>(l.cantidad))) + " de" +
                       Str(d.m().FichadasEnReloj) + " fichadas");
    if (d.DumpPendiente) GrabarDump(d);
    return;
  }
  if (!historico.Ok()) {
    FallarDescarga(d, historico, "no se pudo escribir el hist\xF3rico de fichadas");
    return;
  }
  if (l.registroPorRegistro && l.cantidad > 0) {
    const CambioLista c = QuitarDeListaFallas(entorno, s.SerieReloj);
    if (c.cambio) AvisarEquiposARestaurar(d);
  }
  if (d.TarjetaPartida) l.captura = UnificarFichadas(l.captura, s.DigitosTarjeta);

  std::vector<std::string> captura = perdidas.propias;
  captura.insert(captura.end(), l.captura.begin(), l.captura.end());
  const bool seguro = Entregar(d, perdidas.propias, captura);

  r.fichadasRechazadas = static_cast<int>(l.rechazadas.size());
  if (!GuardarBadFichadas(entorno, d.guardado()[campo::NumeroSerie], entorno.tiempo.Ahora(), l.rechazadas))
    r.avisos.push_back("no se pudo escribir BadRegis.txt (las fichadas rechazadas quedan en el hist\xF3rico)");
  if (!l.rechazadas.empty())
    r.avisos.push_back(Trim(Str(static_cast<int64_t>(l.rechazadas.size()))) +
                       " fichadas con fecha u hora imposible: en BadRegis.txt y el hist\xF3rico");
  if (d.DumpPendiente) GrabarDump(d);

  d.descargaSegura = seguro;
  r.fichadasAseguradas = seguro;
  // Only a read that ended with its punches safe tells how many it read.
  if (seguro) r.fichadasLeidas = l.cantidad;
  if (!seguro) d.RespuestaOk = false;
  FinDescarga(d);
}

}  // namespace vw
