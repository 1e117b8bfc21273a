#include "punches/punch_writer.h"

#include <system_error>

#include "config/clock_settings.h"
#include "core/error_texts.h"
#include "core/logs.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/punch_lines.h"

namespace vw {

namespace {

// Capture lines that are no punch are each logged up to this many per
// write; the rest are counted in one closing line.
constexpr int kMaxOmitidasRegistradas = 20;

// Error numbers of the log line, as the runtime numbered these faults.
constexpr int kErrorArgumento = 5;
constexpr int kErrorSubindice = 9;
constexpr int kErrorArchivoNoEncontrado = 53;
constexpr int kErrorEnUso = 70;
constexpr int kErrorAcceso = 75;

class GuardaEscritura {
 public:
  explicit GuardaEscritura(EstadoEscritor& e) : e_(e) { e_.EscrituraEnCurso = true; }
  ~GuardaEscritura() { e_.EscrituraEnCurso = false; }
  GuardaEscritura(const GuardaEscritura&) = delete;
  GuardaEscritura& operator=(const GuardaEscritura&) = delete;

 private:
  EstadoEscritor& e_;
};

bool Existe(const std::filesystem::path& archivo) {
  std::error_code ec;
  return std::filesystem::exists(archivo, ec);
}

// A failed write: the error goes to the log, the lines stay with the caller.
ResultadoEscritura Fallar(const Entorno& entorno, FalloEscritura fallo, int numero,
                          const std::string& detalle, bool registrar = true) {
  if (registrar)
    GrabarError(entorno, kRutinaEscritor, numero, DescripcionError(numero) + " (" + detalle + ")");
  ResultadoEscritura r;
  r.fallo = fallo;
  r.detalle = detalle;
  r.capturaPendiente = true;
  return r;
}

}  // namespace

namespace {

// What a write goes on with once its capture file and the clock's layout
// have been read.
struct EscrituraPreparada {
  PreparacionLineas p;
  std::vector<std::string> lineas;  // the capture file's
  std::string objetivo;             // side-file mode: the punch file the side file stands for
  std::string serie;
};

// Step 1: the clock's layout, the card map, the kept codes, the filter, the
// capture lines and the punch file's name. A failure is the write's result.
std::optional<ResultadoEscritura> Preparar(ContextoEscritor& cx, const std::filesystem::path& captura,
                                           std::string& archivoFichadas, bool lateral, Modelo modelo,
                                           EscrituraPreparada& w, ResultadoEscritura& resultado) {
  const Entorno& entorno = cx.entorno;
  PreparacionLineas& p = w.p;

  // Field 12 is read from a copy: writing punches never changes the record.
  std::string campo12 = cx.reloj[campo::FormatoRegistro];
  const auto formato = LeerFormatoRegistro(campo12);
  if (!formato)
    return Fallar(entorno, FalloEscritura::FormatoRegistro, kErrorArgumento,
                  "formato de registro sin \"\\\": " + cx.reloj[campo::FormatoRegistro]);
  auto campos = UbicarCampos(formato->plantilla);
  if (!campos)
    return Fallar(entorno, FalloEscritura::DemasiadosLiterales, kErrorSubindice,
                  "m\xE1s de 20 literales en el formato " + formato->plantilla);
  p.campos = std::move(*campos);
  p.opciones = formato->opciones;
  p.sap = formato->NombreFormato == kNombreFormatoSap;
  if (p.opciones & OpcionEquipoComedor) {
    // A menu file that cannot be read leaves the lines without their
    // canteen text; the punches themselves are written, and the error log
    // says why the text is missing.
    const ArchivoMenus menus = LeerArchivoMenus(entorno);
    if (menus.estado == EstadoArchivoMenus::Leido)
      p.menus = MenusComedor(menus.lineas, kMaxMenusComedor);
    else if (menus.estado == EstadoArchivoMenus::Ilegible)
      GrabarError(entorno, kRutinaEscritor, kErrorAcceso,
                  DescripcionError(kErrorAcceso) + " (no se pudo leer " + std::string(kArchivoMenusComedor) +
                      "; las fichadas de comedor van sin su texto)");
  }
  w.serie = cx.reloj[campo::NumeroSerie];

  resultado.OpcionesReloj = formato->OpcionesReloj;
  auto fallar = [&](FalloEscritura fallo, int numero, const std::string& detalle, bool registrar = true) {
    ResultadoEscritura r = Fallar(entorno, fallo, numero, detalle, registrar);
    r.OpcionesReloj = formato->OpcionesReloj;
    return r;
  };
  // Options no clock can have would leave every punch out of the punch
  // file (no code kept) while the daily files keep them all.
  if (!OpcionesDelRegistro(formato->OpcionesReloj))
    return fallar(FalloEscritura::FormatoRegistro, kErrorArgumento,
                  "opciones ilegibles en el formato de registro: " + cx.reloj[campo::FormatoRegistro]);

  if (p.campos.legajo.Presente()) {
    const auto archivoMapa = entorno.Archivo(kArchivoMapaLegajos);
    if (Existe(archivoMapa)) {
      const auto lineas = LeerLineas(archivoMapa);
      if (!lineas)
        return fallar(FalloEscritura::LecturaArchivo, kErrorAcceso, "no se pudo leer " + archivoMapa.string());
      p.mapa = MapaLegajos(*lineas);
    }
  }

  p.conservados = CodigosConservados(ListaCodigosConservados(p.opciones, modelo));

  if (p.opciones & OpcionPrimeraYUltima) {
    if (!cx.servicios.DejarPrimeraYUltima)
      return fallar(FalloEscritura::ServicioFaltante, kErrorArgumento,
                    "filtro de primera y \xFAltima no disponible");
    if (!cx.servicios.DejarPrimeraYUltima(captura))
      return fallar(FalloEscritura::PrimeraYUltima, kErrorAcceso, "no se pudo reescribir " + captura.string());
  }

  auto lineas = LeerLineas(captura);
  if (!lineas)
    return fallar(FalloEscritura::LecturaArchivo, Existe(captura) ? kErrorAcceso : kErrorArchivoNoEncontrado,
                  "no se pudo leer " + captura.string());
  w.lineas = std::move(*lineas);

  const auto numerado = ElegirNombreNumerado(entorno, archivoFichadas);
  if (!numerado)
    return fallar(FalloEscritura::NombresAgotados, 0,
                  "los nombres numerados de " + archivoFichadas + " est\xE1n todos en uso",
                  /*registrar=*/false);
  archivoFichadas = *numerado;
  if (lateral) {
    w.objetivo = archivoFichadas;
    archivoFichadas = NombreArchivoLateral(w.serie);
  }

  // The translation only matters when the layout shows a code.
  if (p.campos.codigo.Presente() && cx.TablaCambioCodigos.Cantidad() > 0)
    p.traduccion = TraduccionCodigos(cx.TablaCambioCodigos, w.serie);
  return std::nullopt;
}

// Step 2: the punch-file lines of the capture lines in the clock's layout,
// as one block. A capture line that is no punch is skipped and logged.
std::string ConstruirBloque(const Entorno& entorno, const EscrituraPreparada& w, const std::string& archivoFichadas,
                            std::string_view encabezado1, std::string_view encabezado2,
                            ResultadoEscritura& resultado) {
  std::string bloque;
  if (EsArchivoSage(archivoFichadas)) bloque = EncabezadosSage(encabezado1, encabezado2);
  {
    size_t total = 0;
    for (const auto& l : w.lineas) total += l.size() + 2;
    bloque.reserve(bloque.size() + total + total / 2);
  }

  ConstructorLineas constructor(w.p);
  for (const auto& linea : w.lineas) {
    if (linea.empty()) continue;  // nothing there to keep or to lose
    switch (constructor.Agregar(linea, bloque)) {
      case ConstructorLineas::Paso::Escrita:
        ++resultado.lineasEscritas;
        break;
      case ConstructorLineas::Paso::Descartada:
        break;
      case ConstructorLineas::Paso::Ilegible:
        // Skipped, not fatal: a stray line must not hold back the clock's
        // later punches. It stays in the capture file and the history file.
        if (++resultado.lineasOmitidas <= kMaxOmitidasRegistradas)
          GrabarError(entorno, kRutinaEscritor, kErrorArgumento,
                      DescripcionError(kErrorArgumento) + " (l\xEDnea de captura omitida: \"" + linea + "\")");
        break;
    }
  }
  if (resultado.lineasOmitidas > kMaxOmitidasRegistradas)
    GrabarError(entorno, kRutinaEscritor, kErrorArgumento,
                DescripcionError(kErrorArgumento) + " (" +
                    std::to_string(resultado.lineasOmitidas - kMaxOmitidasRegistradas) +
                    " l\xEDneas de captura omitidas m\xE1s)");
  return CerrarBloque(std::move(bloque));
}

}  // namespace

ResultadoEscritura Pasar_A_Archivo_De_Proceso(ContextoEscritor& cx, std::string_view archivoCaptura,
                                              std::string& archivoFichadas,
                                              Modelo modelo,
                                              std::string_view encabezado1,
                                              std::string_view encabezado2) {
  const Entorno& entorno = cx.entorno;
  if (cx.estado.EscrituraEnCurso)
    return Fallar(entorno, FalloEscritura::EscrituraEnCurso, kErrorEnUso,
                  "escritura de fichadas ya en curso; " + std::string(archivoCaptura) +
                      " no se escribe");
  GuardaEscritura guarda(cx.estado);

  const bool lateral = QuitarSufijoLateral(archivoFichadas);
  const auto captura = entorno.Archivo(archivoCaptura);
  if (!Existe(captura)) {
    ResultadoEscritura r;
    r.ok = true;
    return r;
  }

  if (EsLibroExcel(archivoFichadas)) {
    if (!cx.servicios.PasarAExcel)
      return Fallar(entorno, FalloEscritura::ServicioFaltante, kErrorArgumento,
                    "exportaci\xF3n a Excel no disponible para " + archivoFichadas);
    if (!cx.servicios.PasarAExcel(archivoFichadas, captura))
      return Fallar(entorno, FalloEscritura::LibroExcel, kErrorAcceso,
                    "no se pudo escribir " + archivoFichadas);
    ResultadoEscritura r;
    r.ok = true;
    return r;
  }

  // Prepare, build the block, deliver it.
  EscrituraPreparada w;
  ResultadoEscritura resultado;
  if (auto fallo = Preparar(cx, captura, archivoFichadas, lateral, modelo, w, resultado)) return *fallo;
  const std::string bloque = ConstruirBloque(entorno, w, archivoFichadas, encabezado1, encabezado2, resultado);
  SalidaFichadas salida{entorno,
                        cx.espera,
                        cx.ArchivoFlagWriting,
                        (w.p.opciones & OpcionEncriptado) != 0,
                        &cx.servicios.EncriptarArchivo,
                        cx.servicios.escribir,
                        cx.anuncios};
  ResultadoEscritura entrega = EntregarBloque(salida, archivoFichadas, w.objetivo, bloque);
  entrega.OpcionesReloj = resultado.OpcionesReloj;
  entrega.lineasEscritas = entrega.ok ? resultado.lineasEscritas : 0;
  entrega.lineasOmitidas = resultado.lineasOmitidas;
  return entrega;
}

}  // namespace vw
