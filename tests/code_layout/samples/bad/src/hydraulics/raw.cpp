const std::string q = R"(SELECT *
  FROM NODE WHERE SYSTEM = ')" + system;
