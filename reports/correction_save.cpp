#include "reports/correction_save.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/folder_lock.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "reports/corrections.h"
#include "reports/daily_index.h"
#include "punches/daily_line.h"
#include "reports/punch_record.h"

namespace vw {
namespace {

// Who holds a line of the sheet: a punch cell (columna 1-50) or a hidden
// punch of the row (oculta, its place in the row's list).
struct Tenedor {
  int fila = 0;
  int columna = 0;
  int oculta = -1;
};

// A line the save writes into a file, and what it stands for in the sheet.
struct Agregada {
  enum class Tipo { Celda, Oculta, Observacion, Borrado } tipo;
  std::string linea;
  Tenedor tenedor;
  int origen = -1;      // the sheet's line it replaces (punches)
  std::string registro;  // the record written (cells)
};

struct PlanArchivo {
  std::set<int> quitar;  // the sheet's lines to take out
  std::vector<Agregada> agregar;
};

std::string RegistroOriginal(const OrigenLinea& o) {
  return std::string(RegistroDe(o.texto, LeerLineaDiaria(o.texto)));
}

// The record as it is written: a code "00" becomes "20" in an entry column
// and "21" in an exit column.
std::string RegistroAEscribir(const std::string& registro, int columna) {
  if (CodigoDeRegistro(registro) != "00") return registro;
  std::string r = registro;
  r.replace(21, 2, columna % 2 == 1 ? "20" : "21");
  return r;
}

int64_t FechaDeLinea(std::string_view linea, int64_t siNo) {
  const LineaDiaria l = LeerLineaDiaria(linea);
  return l.clase == ClaseLinea::SinFormato ? siNo : l.dia;
}

// Each row's holders in writing order: its cells, with the hidden punches
// after their column.
template <typename F>
void RecorrerFila(const Planilla& p, int fila, F&& visitar) {
  const DiaPlanilla& d = p.Dia(fila);
  for (int c = 1; c <= kFichadasPorDia; ++c) {
    if (!d.fichadas[static_cast<size_t>(c - 1)].Vacia()) visitar(Tenedor{fila, c, -1});
    if (c == d.columnaOcultas)
      for (int k = 0; k < static_cast<int>(d.ocultas.size()); ++k) visitar(Tenedor{fila, 0, k});
  }
}

int OrigenDe(const Planilla& p, const Tenedor& t) {
  const DiaPlanilla& d = p.Dia(t.fila);
  return t.oculta >= 0 ? d.ocultas[static_cast<size_t>(t.oculta)] : d.fichadas[static_cast<size_t>(t.columna - 1)].origen;
}

bool MismoTenedor(const Tenedor& a, const Tenedor& b) {
  return a.fila == b.fila && a.columna == b.columna && a.oculta == b.oculta;
}

// For each of the sheet's lines held more than once (a line in the windows
// of two days), the holder that writes it: the first that changed it, else
// the first.
std::vector<std::optional<Tenedor>> Elegidos(const Planilla& p) {
  const size_t n = p.origenes.size();
  std::vector<std::optional<Tenedor>> primero(n), cambiado(n);
  for (int fila = 1; fila <= p.Filas(); ++fila)
    RecorrerFila(p, fila, [&](const Tenedor& t) {
      const int id = OrigenDe(p, t);
      if (id < 0) return;
      const auto i = static_cast<size_t>(id);
      if (!primero[i]) primero[i] = t;
      if (!cambiado[i] && t.oculta < 0 &&
          p.Dia(t.fila).fichadas[static_cast<size_t>(t.columna - 1)].registro != RegistroOriginal(p.origenes[i]))
        cambiado[i] = t;
    });
  for (size_t i = 0; i < n; ++i)
    if (cambiado[i]) primero[i] = cambiado[i];
  return primero;
}

std::map<int64_t, PlanArchivo> Planear(const Planilla& p) {
  std::map<int64_t, PlanArchivo> plan;
  const auto elegidos = Elegidos(p);
  auto quitar = [&](int id) { plan[p.origenes[static_cast<size_t>(id)].archivo].quitar.insert(id); };
  std::vector<bool> borradoEscrito(p.OldFich.size(), false);
  auto borrados = [&](auto&& delDia) {
    for (size_t i = 0; i < p.OldFich.size(); ++i) {
      const int64_t dia = FechaDeLinea(p.OldFich[i], p.periodo.desde);
      if (borradoEscrito[i] || !delDia(dia)) continue;
      borradoEscrito[i] = true;
      plan[dia].agregar.push_back({Agregada::Tipo::Borrado, p.OldFich[i], {}, -1, {}});
    }
  };

  for (int fila = 1; fila <= p.Filas(); ++fila) {
    const DiaPlanilla& d = p.Dia(fila);
    RecorrerFila(p, fila, [&](const Tenedor& t) {
      const int id = OrigenDe(p, t);
      if (id >= 0) {
        quitar(id);
        const auto& elegido = elegidos[static_cast<size_t>(id)];
        if (!elegido || !MismoTenedor(*elegido, t)) return;
      }
      if (t.oculta >= 0) {
        const OrigenLinea& o = p.origenes[static_cast<size_t>(id)];
        plan[o.archivo].agregar.push_back({Agregada::Tipo::Oculta, o.texto, t, id, {}});
        return;
      }
      const std::string registro = RegistroAEscribir(d.fichadas[static_cast<size_t>(t.columna - 1)].registro, t.columna);
      int64_t archivo = d.dia;
      if (id >= 0)
        archivo = p.origenes[static_cast<size_t>(id)].archivo;
      else
        LeerFechaCorta(registro, archivo);
      plan[archivo].agregar.push_back(
          {Agregada::Tipo::Celda, LineaDeRegistro(p.TarjetaActual, registro), t, id, registro});
    });
    for (const int id : d.observacionesLeidas) quitar(id);
    if (!d.ObservacionDelDia.empty())
      plan[d.dia].agregar.push_back({Agregada::Tipo::Observacion,
                                     LineaObservacion(p.TarjetaActual, FechaCorta(d.dia), d.ObservacionDelDia),
                                     Tenedor{fila, 0, -1}, -1, {}});
    borrados([&](int64_t dia) { return dia == d.dia; });
  }
  for (const int id : p.quitadas) quitar(id);
  borrados([](int64_t) { return true; });
  return plan;
}

// The file's lines less the ones taken out (found at their last known line,
// else by their text) and less empty lines; `lugar` is where the first line
// taken out stood among those that remain (their end when none was).
std::vector<std::string> Restantes(const Planilla& p, const std::vector<std::string>& lineas,
                                   const std::set<int>& quitar, size_t& lugar) {
  std::vector<bool> fuera(lineas.size(), false);
  for (const int id : quitar) {
    const OrigenLinea& o = p.origenes[static_cast<size_t>(id)];
    const auto i = static_cast<size_t>(o.linea);
    if (i < lineas.size() && !fuera[i] && lineas[i] == o.texto) {
      fuera[i] = true;
      continue;
    }
    for (size_t k = 0; k < lineas.size(); ++k)
      if (!fuera[k] && lineas[k] == o.texto) {
        fuera[k] = true;
        break;
      }
  }
  std::vector<std::string> r;
  r.reserve(lineas.size());
  lugar = std::string::npos;
  for (size_t k = 0; k < lineas.size(); ++k) {
    if (fuera[k] && lugar == std::string::npos) lugar = r.size();
    if (!fuera[k] && !lineas[k].empty()) r.push_back(lineas[k]);
  }
  if (lugar == std::string::npos) lugar = r.size();
  return r;
}

// The file holds the new lines: the sheet now points at them, and what was
// taken out of the file is no longer the sheet's to take out.
void Asentar(Planilla& p, int64_t archivo, const PlanArchivo& plan, int primeraNueva) {
  std::set<int> reescritas;
  int linea = primeraNueva;
  for (const Agregada& a : plan.agregar) {
    const int n = linea++;
    switch (a.tipo) {
      case Agregada::Tipo::Celda: {
        int id = a.origen;
        if (id < 0) {
          id = static_cast<int>(p.origenes.size());
          p.origenes.push_back({});
          p.Dia(a.tenedor.fila).fichadas[static_cast<size_t>(a.tenedor.columna - 1)].origen = id;
        }
        p.origenes[static_cast<size_t>(id)] = {archivo, n, a.linea};
        reescritas.insert(id);
        // Every cell holding that line now shows what was written.
        for (auto& d : p.dias)
          for (auto& f : d.fichadas)
            if (f.origen == id) f.registro = a.registro;
        break;
      }
      case Agregada::Tipo::Oculta:
        p.origenes[static_cast<size_t>(a.origen)] = {archivo, n, a.linea};
        reescritas.insert(a.origen);
        break;
      case Agregada::Tipo::Observacion: {
        const int id = static_cast<int>(p.origenes.size());
        p.origenes.push_back({archivo, n, a.linea});
        p.Dia(a.tenedor.fila).observacionesLeidas.push_back(id);
        reescritas.insert(id);
        break;
      }
      case Agregada::Tipo::Borrado: {
        const auto it = std::find(p.OldFich.begin(), p.OldFich.end(), a.linea);
        if (it != p.OldFich.end()) p.OldFich.erase(it);
        break;
      }
    }
  }
  auto quitada = [&](int id) { return plan.quitar.count(id) > 0 && reescritas.count(id) == 0; };
  std::erase_if(p.quitadas, [&](int id) { return plan.quitar.count(id) > 0; });
  for (auto& d : p.dias) std::erase_if(d.observacionesLeidas, quitada);
}

}  // namespace

ResultadoGuardadoCorrecciones GuardarCorrecciones(Planilla& p, const Entorno& entorno, std::string_view directorioACU,
                                      const EscritorDiario& escribir, const std::function<void()>& esperando) {
  ResultadoGuardadoCorrecciones r;
  const CerrojoDiarios cerrojo(entorno.carpeta, esperando);
  const EscritorDiario escritor = escribir ? escribir : EscribirLineas;
  for (const auto& [dia, plan] : Planear(p)) {
    const std::filesystem::path ruta = RutaDiario(entorno, directorioACU, dia);
    const ArchivoDiarioLeido actual = LeerArchivoDiario(ruta);
    if (!actual.legible) {
      r.fallidos.push_back(ruta);
      continue;
    }
    if (!actual.existe && plan.agregar.empty()) continue;
    size_t lugar = 0;
    std::vector<std::string> nuevas = Restantes(p, actual.lineas, plan.quitar, lugar);
    std::vector<std::string> bloque;
    for (const Agregada& a : plan.agregar) bloque.push_back(a.linea);
    nuevas.insert(nuevas.begin() + static_cast<std::ptrdiff_t>(lugar), bloque.begin(), bloque.end());
    const int primeraNueva = static_cast<int>(lugar);
    if (!actual.existe || nuevas != actual.lineas) {
      if (ruta.has_parent_path()) CrearCarpeta(ruta.parent_path());
      if (!escritor(ruta, nuevas)) {
        r.fallidos.push_back(ruta);
        continue;
      }
      ++r.archivosEscritos;
    }
    Asentar(p, dia, plan, primeraNueva);
  }
  r.ok = r.fallidos.empty();
  if (r.ok) p.pendiente = false;
  return r;
}

}  // namespace vw
