#pragma once
// A session runner over fakes: a program folder with a clocks file, the
// Spanish texts, a communicator that answers from a script, a view that
// records what it was told, and dependent programs and a scheduler that
// only count. Time is the test's fake clock.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/shell_state.h"
#include "config/clocks_file.h"
#include "platform/runtime.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "session/failures_log.h"
#include "session/runner.h"

namespace vw::prueba {

inline constexpr const char* kFormatoReloj = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";

// One clock line of the clocks file: serial, location, groups.
inline std::string LineaReloj(const std::string& serie, const std::string& ubicacion,
                              const std::string& grupos = "1") {
  return serie + "^1^9600^^VORN.TXT^^^0^0^" + ubicacion + "^" + grupos + "^" + kFormatoReloj + "^";
}

// The communicator: each call takes the next scripted outcome of that
// clock (the last one repeats); `durante` runs inside the call, as an
// operator's click would during the device waits.
struct ComunicadorFalso : ComunicadorEquipo {
  std::map<int, std::deque<ResultadoEquipo>> guion;
  std::function<void(int)> durante;
  std::vector<int> llamadas;
  std::vector<int64_t> momentos;  // fake monotonic ms of each call
  FuenteTiempo* tiempo = nullptr;
  int abortos = 0;
  int olvidos = 0;
  int pasadas = 0;

  // Outcome builders.
  static ResultadoEquipo Exito(int leidas = 12) {
    ResultadoEquipo r;
    r.ok = true;
    r.conectado = r.identificado = true;
    r.descargaEjecutada = true;
    r.fichadasLeidas = leidas;
    r.fichadasAseguradas = true;
    r.miembros.FichadasEnReloj = leidas;
    r.miembros.FechaHoraComunicacion = "01/15/202409:30:05";
    r.miembros.FechaHoraReloj = "01150929";
    r.miembros.UltimoBorrado = "01140800";
    return r;
  }
  static ResultadoEquipo Falla() {
    ResultadoEquipo r;
    r.ok = false;
    r.motivo.clave = Nota::SinIdentificacion;
    r.motivo.enlace = MotivoFallo::SinAcuse;
    r.motivo.comando = "A";
    r.motivo.intento = 3;
    return r;
  }

  Comunicacion Comunicar(int indice) override {
    llamadas.push_back(indice);
    if (tiempo) momentos.push_back(tiempo->Milisegundos());
    if (durante) durante(indice);
    Comunicacion c;
    auto& cola = guion[indice];
    c.resultado = cola.empty() ? Exito() : cola.front();
    if (cola.size() > 1) cola.pop_front();
    c.resultado.indice = indice;
    // Serial and location stay empty unless the script says otherwise: the
    // runner then names the clock from its record.
    c.resultado.puerto = "1";
    c.resultado.velocidad = "9600";
    c.archivos.ArchivoFichadas = "VORN.TXT";
    c.archivos.CacheoReloj = " 0";
    c.archivos.TmefReloj = "0";
    return c;
  }
  void Abortar() override { ++abortos; }
  void OlvidarLinea() override { ++olvidos; }
  void DespuesDePasada() override { ++pasadas; }
};

struct VistaFalsa : VistaCorrida {
  std::vector<std::string> estados;
  std::vector<bool> marcas;
  bool eleccionVisible = false;
  bool listaVisible = false;
  bool accionarHabilitado = false;
  int textoAccionar = 0;
  int textoCancelar = 0;
  int cierres = 0;
  int fallasMostradas = 0;
  int reportesMostrados = 0;
  int panelesLimpiados = 0;
  std::string reporte;
  bool minimizada = false;
  std::vector<std::string> terminando;

  void MostrarEleccion(bool v) override { eleccionVisible = v; }
  void MostrarLista(bool v) override { listaVisible = v; }
  void Marcas(const std::vector<bool>& m) override { marcas = m; }
  void Accionar(bool h, int t) override {
    accionarHabilitado = h;
    textoAccionar = t;
  }
  void Cancelar(int t) override { textoCancelar = t; }
  void Estado(const std::string& s) override { estados.push_back(s); }
  void LimpiarPanel() override { ++panelesLimpiados; }
  void TextoReporte(const std::string& t) override { reporte = t; }
  void MostrarReporte() override { ++reportesMostrados; }
  void MostrarFallas() override { ++fallasMostradas; }
  bool Minimizada() override { return minimizada; }
  void Terminando(const std::string& t) override { terminando.push_back(t); }
  void Cerrar() override { ++cierres; }
};

struct DependientesFalsos : ProgramasDependientes {
  std::vector<Disparador> disparos;
  void Ejecutar(Disparador d) override { disparos.push_back(d); }
};

struct PlanificadorFalso : Planificador {
  int calculos = 0;
  void CalcularProximaCaptura() override { ++calculos; }
  bool HayCapturasProgramadas() const override { return false; }
};

struct CorridaPrueba {
  EntornoPrueba p;
  EstadoShell shell;
  EstadoConfiguracion relojes;
  EstadoComunicaciones comunicaciones;
  std::unique_ptr<EstadoSesion> sesion = std::make_unique<EstadoSesion>();
  ComunicadorFalso comunicador;
  VistaFalsa vista;
  DependientesFalsos dependientes;
  PlanificadorFalso planificador;
  RegistroFallas fallas{p.entorno.Archivo(kArchivoRegistroFallas)};
  std::unique_ptr<CorridaSesion> corrida;

  explicit CorridaPrueba(const std::vector<std::string>& lineasRelojes) {
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    shell.IdiomaActual = kIdiomaEspanol;
    shell.ajustes.MaxIntentos = 3;
    shell.ajustes.RetencionReportes = shell.textos[1992];
    p.tiempo.FijarFechaHora(FechaHora{2024, 1, 15, 9, 30, 0});
    relojes.ArchivoConfiguracion = RutaArchivoConfiguracion(p.entorno);
    if (!lineasRelojes.empty()) {
      EXPECT_TRUE(EscribirLineas(relojes.ArchivoConfiguracion, lineasRelojes));
    }
    comunicador.tiempo = &p.tiempo;
    corrida = std::make_unique<CorridaSesion>(ContextoCorrida{
        p.entorno, shell, relojes, comunicaciones, *sesion, dependientes, planificador, comunicador,
        [this](const std::string& l) { fallas.AgregarFalla(l); }, vista});
  }

  const TablaTextos& T() const { return shell.textos; }

  // Load and first activation, as the window does on opening.
  CorridaSesion::Carga Abrir(int segundos = 11, int grupo = 1) {
    const auto c = corrida->Cargar(segundos);
    if (c == CorridaSesion::Carga::Lista) corrida->PrimeraActivacion(grupo);
    return c;
  }

  // One tick when Timer1 is on: the fake clock moves by its interval first.
  bool UnTick() {
    const EstadoTemporizador t = corrida->Temporizador1();
    if (!t.activo) return false;
    p.tiempo.Avanzar(t.intervaloMs);
    corrida->Tick();
    return true;
  }

  // Ticks while the timer runs, at most `limite` of them.
  int Correr(int limite = 10000) {
    int n = 0;
    while (n < limite && UnTick()) ++n;
    return n;
  }

  int Disparos(int slot) const {
    int n = 0;
    for (const auto& d : dependientes.disparos)
      if (static_cast<int>(d) == slot) ++n;
    return n;
  }

  std::vector<std::string> LineasTrace() const {
    return LeerLineas(p.entorno.Archivo("Trace.Txt")).value_or(std::vector<std::string>{});
  }
  std::string Historia() const { return p.Leer("Reportes.his"); }
};

}  // namespace vw::prueba
