#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    // Results are shown with the C locale's decimal point; pin it so that every
    // row reads "2." whatever the environment running the tests says.
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
