#include "program/unattended_session.h"

#include "link/link_view.h"
#include "punches/punch_separator.h"
#include "punches/writer_services.h"
#include "session/runner.h"
#include "session/runner_communicator.h"

namespace vw {

namespace {

// The runner's view with no window: it keeps the report and ends the loop.
class VistaSinVentana : public VistaCorrida {
 public:
  void TextoReporte(const std::string& t) override { reporte = t; }
  void MostrarFallas() override { fallas = true; }
  void Cerrar() override { cerrada = true; }
  std::string reporte;
  bool fallas = false;
  bool cerrada = false;
};

// Collects what each clock's dialogue gave.
class ComunicadorObservado : public ComunicadorEquipo {
 public:
  ComunicadorObservado(ComunicadorEquipo& real, std::vector<ResultadoEquipo>& resultados, int& pasadas)
      : real_(real), resultados_(resultados), pasadas_(pasadas) {}
  Comunicacion Comunicar(int indice) override {
    Comunicacion c = real_.Comunicar(indice);
    resultados_.push_back(c.resultado);
    return c;
  }
  void Abortar() override { real_.Abortar(); }
  void OlvidarLinea() override { real_.OlvidarLinea(); }
  void DespuesDePasada() override {
    ++pasadas_;
    real_.DespuesDePasada();
  }
  std::optional<std::pair<int64_t, int64_t>> Diferencias(int indice) override { return real_.Diferencias(indice); }

 private:
  ComunicadorEquipo& real_;
  std::vector<ResultadoEquipo>& resultados_;
  int& pasadas_;
};

// Ticks of the runner at the most: a session that never ends is a fault,
// not something to wait for (each pass is bounded by its clocks' waits).
constexpr int kMaximoTicks = 1'000'000;

}  // namespace

ResultadoSesionDesatendida CorrerSesionDesatendida(Programa& p, Subsistemas& subsistemas, FabricaLineas& fabrica,
                                                   const PedidoSesionDesatendida& pedido) {
  ResultadoSesionDesatendida r;
  VistaEnlaceGrabada vistaEnlace;
  Enlace enlace{p.entorno,  p.shell.textos, p.relojes, p.shell.ajustes, p.enlace,
                p.espera,   fabrica,        vistaEnlace, p.arranque};

  ServiciosSesion servicios;
  servicios.escritor = ServiciosEscritorPrograma(p.entorno, p.shell.ajustes.ConstantesCifrado);
  servicios.Separar = [&p](const std::string& archivoFichadas, const std::string& serie, const std::string& formato) {
    const PedidoSeparacion s{serie, archivoFichadas, formato};
    const ResultadoSeparacion hecho = SepararFichadas(p.entorno, s);
    return ResultadoSeparacionSesion{true, hecho.motivo};
  };
  auto agregarFalla = [&p](const std::string& linea) {
    if (!p.fallas.AgregarFalla(linea)) AvisarLogNoEscrito(p.shell.logs, kArchivoRegistroFallas);
  };
  servicios.AgregarFalla = agregarFalla;
  servicios.MostrarEquiposARestaurar = [&p](const std::vector<std::string>& mensajes) { p.arranque.SBList = mensajes; };
  servicios.idioma = p.shell.IdiomaActual;
  servicios.huellas = pedido.huellas;

  p.sesion = EstadoSesion{};
  p.sesion.VentanaMinimizada = true;  // nobody to see a pause: none is made
  p.sesion.HayCapturasProgramadas = subsistemas.planificador->HayCapturasProgramadas();
  VistaSesion sinVentana;  // every control of the session window does nothing
  ComunicadorDialogo dialogo(enlace, p.sesion, sinVentana, p.escritor, servicios);
  ComunicadorObservado comunicador(dialogo, r.relojes, r.pasadas);
  VistaSinVentana vista;
  CorridaSesion corrida(ContextoCorrida{p.entorno, p.shell, p.relojes, p.comunicaciones, p.sesion,
                                        *subsistemas.dependientes, *subsistemas.planificador, comunicador,
                                        agregarFalla, vista});
  if (corrida.Cargar(pedido.segundosParaComenzar) != CorridaSesion::Carga::Lista) return r;
  corrida.PrimeraActivacion(pedido.grupo > 0 ? pedido.grupo : p.arranque.ConfiguracionElegida);
  r.corrio = true;
  for (int ticks = 0; ticks < kMaximoTicks && corrida.Temporizador1().activo && !vista.cerrada; ++ticks) {
    p.entorno.tiempo.Dormir(corrida.Temporizador1().intervaloMs);
    corrida.Tick();
  }
  // A session that shows its report waits for the operator: there is none.
  if (corrida.Fase() == FaseCorrida::Reporte) corrida.EscReporte();
  r.reporte = vista.reporte;
  r.huboFalla = vista.fallas;
  return r;
}

}  // namespace vw
