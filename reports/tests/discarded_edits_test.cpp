// Employee edits the operator drops on leaving the employee editor are
// dropped for every reader: the period listing and a correction save that
// follow work from the employee file as it stands on disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterdata/employee_editor.h"
#include "platform/runtime.h"
#include "platform/testing/command_end.h"
#include "reports/correction_save.h"
#include "reports/corrections.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Horas;
using prueba::Linea;
using prueba::TodosLosDias;
using V = std::vector<std::string>;

// PEREZ (card 12345) works the day schedule DIA on file; the schedule file
// also holds the night schedule NOCHE (22:00-06:00, whose work day runs
// from 14:00 to 14:00). He punched 08:00 and 17:00 on Monday 05/03/2018.
struct EdicionDescartada : ::testing::Test {
  prueba::Oficina o;
  TablaTextos textos = prueba::Espanol();
  ListaFija<kCantidadEmpresas> empresas;
  EdicionMaestros e{o.maestros, o.p.dialogos, textos, kIdiomaEspanol, o.p.entorno.carpeta};
  EditorLegajos editor{e};
  int64_t d5 = Dia(5, 3, 2018);

  void SetUp() override {
    prueba::Horario dia = TodosLosDias("08001700");
    dia.codigo = "DIA";
    prueba::Horario noche = TodosLosDias("22000600");
    noche.codigo = "NOCHE";
    o.p.Escribir("Horarios.Txt", dia.Registro() + "\r\n" + noche.Registro() + "\r\n");
    o.p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ", "7", "12345", "DIA"}) + "\r\n");
    empresas.Fijar(1, "Planta\\Calle 1\\Emples00.dat");
    CargarDatosMaestros(o.maestros, empresas, textos, o.p.entorno.carpeta);
    o.Diario(d5, {Linea("12345", "05/03/18", "08:00"), Linea("12345", "05/03/18", "17:00")});
  }

  std::vector<std::string> Nombres() const {
    std::vector<std::string> v;
    for (const Legajo& l : o.maestros.legajos.Filas()) v.push_back(l.Nombre);
    return v;
  }
};

TEST_F(EdicionDescartada, no_to_the_leaving_question_drops_a_new_schedule_and_a_new_employee_for_every_reader) {
  const std::string archivo = o.p.Leer("Emples00.TXT");
  // NOCHE to PEREZ, and a new employee, then Cancelar and No.
  ASSERT_TRUE(editor.AsignarHorario(1, 1, o.maestros.horarios.Buscar("NOCHE")));
  o.p.dialogos.textos = {"luna", "999", "999"};
  ASSERT_GT(Fin<int>([&](auto h) { editor.Agregar(h); }).value_or(0), 0);
  ASSERT_EQ(Nombres(), (V{"LUNA", "PEREZ"}));
  o.p.dialogos.respuestas = {Respuesta::No};
  ASSERT_EQ(Fin<bool>([&](auto h) { editor.Cerrar(h); }), true);
  EXPECT_EQ(o.p.dialogos.preguntas.back().texto, "Los datos fueron modificados. Desea salvarlos.");

  // The file is as it was, and so is what the program reads.
  EXPECT_EQ(o.p.Leer("Emples00.TXT"), archivo);
  EXPECT_FALSE(editor.Modificado());
  EXPECT_EQ(Nombres(), V{"PEREZ"});
  EXPECT_EQ(o.maestros.legajos[1].Horario, "DIA");

  // The period listing: the day schedule places both punches on Monday and
  // gives 9 hours (the night one would have put 08:00 on Sunday's row).
  Planilla p = o.Procesar("12345", Periodo{d5, d5});
  EXPECT_EQ(Trim(CodigoHorario(p.HorarioActual)), "DIA");
  EXPECT_EQ(Horas(p, 1), (V{"08:00", "17:00"}));
  EXPECT_EQ(p.Texto(1, kColumnaNormales), "09:00");

  // A correction saved now: 06:00 added on Monday lies in Monday's day
  // window (the night one would date it the 6th and write it to Tuesday's file).
  ASSERT_TRUE(AplicarHora(p, Seleccion{1, 3, 1, 3}, "06:00"));
  ASSERT_TRUE(GuardarCorrecciones(p, o.p.entorno, std::string(prueba::kACU)).ok);
  EXPECT_EQ(o.Lineas(d5), (V{Linea("12345", "05/03/18", "08:00"), Linea("12345", "05/03/18", "17:00"),
                             "0000012345 05/03/18 06:00 AGREG 20"}));
  EXPECT_FALSE(o.Existe(d5 + 1));
}

// Yes applies what was typed, and the readers see it as the file holds it.
TEST_F(EdicionDescartada, yes_to_the_leaving_question_keeps_the_new_schedule_in_the_file_and_the_table) {
  ASSERT_TRUE(editor.AsignarHorario(1, 1, o.maestros.horarios.Buscar("NOCHE")));
  o.p.dialogos.respuestas = {Respuesta::Yes};
  ASSERT_EQ(Fin<bool>([&](auto h) { editor.Cerrar(h); }), true);
  EXPECT_EQ(o.p.Leer("Emples00.TXT"), LineaLegajo({"PEREZ", "7", "12345", "NOCHE"}) + "\r\n");
  EXPECT_EQ(o.maestros.legajos[1].Horario, "NOCHE");
  const Planilla p = o.Procesar("12345", Periodo{d5, d5});
  EXPECT_EQ(Horas(p, 1), V{"17:00"});
}

}  // namespace
}  // namespace vw
