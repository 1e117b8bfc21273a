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
#include "punches/capture_files.h"
#include "punches/capture_safekeeping.h"
#include "session/memory_fault.h"
#include "punches/record_decoders.h"
#include "session/ring_reader.h"
#include "session/session_texts.h"

namespace vw {

namespace {

bool LeeRegistroPorRegistro(Modelo modelo) {
  return Rasgos(modelo).lectura == LecturaFichadas::RegistroPorRegistro;
}

// What one read gathered, in reading order.
struct Lectura {
  int cantidad = 0;                     // the count of the read
  std::vector<std::string> historico;   // lines for the history file
  std::vector<std::string> captura;     // capture lines
  std::vector<std::string> rechazadas;  // impossible dates
  bool registroPorRegistro = false;
};

// Hands what was read to the punch files' road (punches/capture_safekeeping.h).
ResultadoCaptura Asegurar(DialogoReloj& d, const Lectura& l, bool completa) {
  Enlace& e = d.e();
  const EstadoEnlace& s = d.s();
  ContextoCaptura cx{e.entorno,
                     e.espera,
                     d.cx.escritor,
                     e.ajustes.TablaCambioCodigos,
                     e.ajustes.ArchivoFlagWriting,
                     e.ajustes.DirectorioACU,
                     d.cx.servicios.escritor,
                     d.cx.servicios.Separar};
  CapturaReloj c{d.guardado()};
  c.SerieReloj = s.SerieReloj;
  c.modelo = s.ModeloReloj;
  c.identificacion = s.IdentReloj;
  c.estado = s.EstadoReloj;
  c.completa = completa;
  c.historico = l.historico;
  c.lineas = l.captura;
  c.rechazadas = l.rechazadas;
  c.tarjetaPartida = d.TarjetaPartida;
  c.digitosTarjeta = s.DigitosTarjeta;
  c.conPerdidas = !d.EsModulo();
  return AsegurarCaptura(cx, c);
}

void FinDescarga(DialogoReloj& d) {
  d.cx.vista.Archivo("");
  FinPaso(d);
}

// A read that cannot go on: the dialogue fails, what was read goes to the
// history file, nothing else is written and nothing will be erased.
void FallarDescarga(DialogoReloj& d, const Lectura& l, const std::string& motivo) {
  Asegurar(d, l, false);
  d.cx.vista.Estado(motivo);
  d.RespuestaOk = false;
  Fallar(d, motivo);
  FinDescarga(d);
}

// The operator's abort: what was read goes to the history file.
void AbandonarDescarga(DialogoReloj& d, const Lectura& l) {
  Asegurar(d, l, false);
  Fallar(d, "abandonado por el operador durante la lectura de fichadas");
}

std::vector<std::string> LineasMenuComedor(DialogoReloj& d) {
  if (!Rasgos(d.s().ModeloReloj).comedor || (d.Opciones() & OpcionEquipoComedor) == 0) return {};
  auto lineas = LeerLineas(d.e().entorno.Archivo(kArchivoMenusComedor));
  return lineas ? *lineas : std::vector<std::string>{};
}

// Record by record: one answer frame per record after the command "0".
bool LeerRegistros(DialogoReloj& d, Lectura& l, int ancho,
                   const std::string& campoReloj, const std::vector<std::string>& menus) {
  const Entorno& entorno = d.e().entorno;
  const FechasPc pc = FechasParaAnio(entorno.tiempo.Ahora());
  const int total = static_cast<int>(d.m().FichadasEnReloj);
  std::string previo = d.m().UltimoBorrado;
  l.registroPorRegistro = true;
  for (int i = 1; i <= total; ++i) {
    if (Abortado(d)) {
      AbandonarDescarga(d, l);
      return false;
    }
    std::string respuesta;
    if (!RecibirDialogo(d, "0", ancho + 13, respuesta)) {
      if (Abortado(d)) {
        AbandonarDescarga(d, l);
        return false;
      }
      FallarDescarga(d, l, d.t()[i == 1 ? texto_sesion::EquipoBloqueado : texto_sesion::SeCortoLaTransmision]);
      return false;
    }
    ++l.cantidad;
    d.cx.vista.PasanDatos(l.cantidad, 18, 1);
    const std::string datos = respuesta.substr(1, static_cast<size_t>(ancho + 10));
    const RegistroFrame r = DecodificarRegistro(datos, ancho, campoReloj, pc);
    if (i > 1 && FueraDeSecuencia(r.sello, previo)) {
      d.DumpPendiente = true;
      d.MotivoDump = d.t()[texto_sesion::FueraDeSecuencia];
      AnotarFueraDeSecuencia(entorno, l.cantidad, datos);
    }
    previo = r.sello;
    l.historico.push_back(r.linea);
    if (ValidarFyH(r.fechaHora))
      l.captura.push_back(r.linea + SufijoComedorRegistro(menus, r.codigo));
    else
      l.rechazadas.push_back(r.linea);
    d.cx.vista.Progreso(std::min(100, 100 * i / total));
  }
  return true;
}

// The NW ring, from the transmit pointer to the end pointer the opening read.
bool LeerAnilloNw(DialogoReloj& d, Lectura& l, int ancho,
                  const std::string& campoReloj) {
  const auto segmentos = SegmentosAnilloNw(d.anilloNw.transmision, d.anilloNw.fin);
  const int64_t total = BytesSegmentos(segmentos);
  if (total % 6 != 0) {
    FallarDescarga(d, l, "anillo de fichadas con un registro incompleto");
    return false;
  }
  std::string texto;
  int64_t leidos = 0;
  int bloques = 0;
  for (const SegmentoMemoria& s : segmentos) {
    std::string parte;
    for (int64_t a = s.desde; a <= s.desde + s.bytes - 1; a += 16) {
      if (Abortado(d)) {
        AbandonarDescarga(d, l);
        return false;
      }
      std::string hex;
      if (!LeerBloqueDialogo(d, a, hex)) {
        if (Abortado(d)) {
          AbandonarDescarga(d, l);
          return false;
        }
        FallarDescarga(d, l, "bloque " + DireccionHex16(a) + " del anillo ilegible");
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
    l.historico.push_back(n.linea);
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
bool LeerImagenModulo(DialogoReloj& d, Lectura& l) {
  const Entorno& entorno = d.e().entorno;
  std::string imagenes[2];
  int bloques = 0;
  for (int mitad = 0; mitad < 2; ++mitad) {
    const int64_t base = mitad == 0 ? 0x8000 : 0xC000;
    for (int64_t a = base; a < base + 0x4000; a += 16) {
      if (Abortado(d)) {
        AbandonarDescarga(d, l);
        return false;
      }
      std::string hex;
      if (!LeerBloqueDialogo(d, a, hex)) {
        if (Abortado(d)) {
          AbandonarDescarga(d, l);
          return false;
        }
        FallarDescarga(d, l, "bloque " + DireccionHex16(a) + " de la memoria del m\xF3" "dulo ilegible");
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
    FallarDescarga(d, l, "la memoria de un " + std::string(NombreModelo(d.s().ModeloReloj)) + " no se sabe leer");
    return false;
  }
  if (!dec.Completo()) {
    for (const std::string& p : dec.problemas) GrabarError(entorno, "DecodificarMemoria", 0, p);
    FallarDescarga(d, l,
                   "memoria del m\xF3" "dulo con " + Trim(Str(static_cast<int64_t>(dec.cantidadProblemas))) +
                       " registros que no se pudieron leer");
    return false;
  }
  for (const std::string& linea : dec.lineas) {
    l.historico.push_back(linea);
    l.captura.push_back(linea);
  }
  l.cantidad = dec.fichadas;
  d.m().FichadasEnReloj = l.cantidad;
  return true;
}

}  // namespace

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
  Lectura l;

  if (Rasgos(s.ModeloReloj).lectura == LecturaFichadas::EventosHuella) {
    FallarDescarga(d, l, "relojes de huella (MH): su lectura de fichadas a\xFAn no est\xE1 disponible");
    return;
  }
  // An NW clock whose ring block could not be read cannot say what it holds.
  if (d.EsNw() && !(d.anilloNw.leido)) {
    FallarDescarga(d, l, "bloque de control del anillo ilegible");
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
      if (Abortado(d)) return AbandonarDescarga(d, l);
      return FallarDescarga(d, l, d.t()[texto_sesion::ComandoNoContestado]);
    }
  }
  const int64_t inicio = entorno.tiempo.Milisegundos();
  vista.Estado(d.t()[texto_sesion::LeyendoRegistraciones]);
  const int ancho = AnchoTarjeta(s.ModeloReloj, s.DigitosTarjeta, LeerReloj(d.guardado()).formato);
  vista.Progreso(0);
  EsperaComunica(d, 0.5);
  vista.MostrarEnvio(true);

  bool leido = false;
  if (anilloVorn) {
    LecturaAnillo a = Capture_Memoria_de_PtXmt_a_PtFin(d, static_cast<int>(d.m().FichadasEnReloj));
    if (Abortado(d)) return AbandonarDescarga(d, l);
    if (!a.ok) return FallarDescarga(d, l, "anillo de fichadas: " + a.motivo);
    l.historico = std::move(a.historico);
    l.captura = std::move(a.captura);
    l.rechazadas = std::move(a.rechazadas);
    l.cantidad = a.contados;
    leido = true;
  } else if (modulo) {
    leido = LeerImagenModulo(d, l);
  } else if (LeeRegistroPorRegistro(s.ModeloReloj)) {
    leido = LeerRegistros(d, l, ancho, campoReloj, menus);
  } else if (d.EsNw()) {
    leido = LeerAnilloNw(d, l, ancho, campoReloj);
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

  if (l.cantidad != d.m().FichadasEnReloj) {
    FallarDescarga(d, l,
                   "lectura incompleta: " + Trim(Str(static_cast<int64_t>(l.cantidad))) + " de" +
                       Str(d.m().FichadasEnReloj) + " fichadas");
    if (d.DumpPendiente) GrabarDump(d);
    return;
  }
  const ResultadoCaptura a = Asegurar(d, l, true);
  d.RespuestaOk = true;
  if (!a.historico) {
    FallarDescarga(d, Lectura{}, "no se pudo escribir el hist\xF3rico de fichadas");
    return;
  }
  if (l.registroPorRegistro && l.cantidad > 0) {
    const CambioLista c = QuitarDeListaFallas(entorno, s.SerieReloj);
    if (c.cambio) AvisarEquiposARestaurar(d);
  }
  if (a.separacion) {
    if (!a.separacionDisponible)
      r.avisos.push_back("separaci\xF3n no disponible: " + s.ArchivoFichadas + " queda sin separar");
    else if (!a.separado.terminada)
      r.avisos.push_back("separaci\xF3n no terminada: " + a.separado.motivo);
  }
  if (a.seguro && !a.enPerdidas) {
    if (!a.diarios.ok)
      r.avisos.push_back(Trim(Str(static_cast<int64_t>(a.diarios.lineasPerdidas))) +
                         " fichadas no llegaron a los archivos diarios (quedan en el hist\xF3rico)");
    if (!a.perdidasActualizadas)
      r.avisos.push_back("no se pudo actualizar Perdidas.txt: sus l\xEDneas volver\xE1n a enviarse");
  }
  if (a.enPerdidas) {
    r.enPerdidas = true;
    d.fallaSinCorte = "no se pudo escribir el archivo de fichadas " + a.archivoFichadas + " (" + a.falloArchivo +
                      "): las fichadas quedan en Perdidas.txt";
  } else if (!a.seguro) {
    Fallar(d, a.falloArchivo.rfind("no se pudo escribir " + std::string(kArchivoCaptura), 0) == 0
                  ? a.falloArchivo
                  : "no se pudo escribir el archivo de fichadas ni Perdidas.txt");
  }

  r.fichadasRechazadas = a.rechazadas;
  if (!a.rechazadasGuardadas)
    r.avisos.push_back("no se pudo escribir BadRegis.txt (las fichadas rechazadas quedan en el hist\xF3rico)");
  if (a.rechazadas > 0)
    r.avisos.push_back(Trim(Str(static_cast<int64_t>(a.rechazadas))) +
                       " fichadas con fecha u hora imposible: en BadRegis.txt y el hist\xF3rico");
  if (d.DumpPendiente) GrabarDump(d);

  d.descargaSegura = a.seguro;
  r.fichadasAseguradas = a.seguro;
  // Only a read that ended with its punches safe tells how many it read.
  if (a.seguro) r.fichadasLeidas = l.cantidad;
  if (!a.seguro) d.RespuestaOk = false;
  FinDescarga(d);
}

}  // namespace vw
